#pragma once

#include <xcb/xcb.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <memory>
#include <utility>

#include "desktop/qt/x11_latin1_text.h"
#include "ui/desktop.h"

namespace desktop::qt {

// Serves a text as the X CLIPBOARD selection on an X connection of its own.
//
// Qt serves large selections in increments as large as the server's largest
// request (16 MB with BIG-REQUESTS); measured on Xvfb with xclip as the
// requestor, a 38 MB text then takes about 0.28 s against 0.10 s in
// increments of 1 MB. This owner keeps the text shared with the program (no
// copy) and hands it out in increments of kIncrement. STRING, the one target
// in another encoding, is converted once per text and only as far as
// requestors take it. One request, however many targets it names, puts at
// most one increment on the server at once; the rest go by increments that
// each requestor has to ask for.
// While it is alive it answers requests from the Qt event loop; when it goes
// it hands the text to a clipboard manager, if one runs.
class X11TextSelection final : public QObject {
public:
    static constexpr std::size_t kIncrement = 1 << 20;

    // nullptr where the program does not serve the X clipboard (see
    // ServesX11Clipboard) or cannot reach the X display.
    static std::unique_ptr<X11TextSelection> Connect();
    ~X11TextSelection() override;

    // Takes the CLIPBOARD selection with the text; false when the server
    // gave it to no one or to another client.
    bool Own(ui::SharedText text);

    X11TextSelection(const X11TextSelection&) = delete;
    X11TextSelection& operator=(const X11TextSelection&) = delete;

private:
    struct Atoms {
        xcb_atom_t clipboard, targets, multiple, timestamp, utf8, textPlain, textPlainUtf8, text,
            incr, manager, saveTargets, transfer;
    };
    // The bytes of one target: the text as it is, or its Latin-1 form.
    struct Source {
        ui::SharedText text;
        std::shared_ptr<Latin1Text> latin1;

        std::size_t Size() const;
        std::string_view Piece(std::size_t offset, std::size_t length) const;
    };
    // An increment-by-increment transfer to one requestor's property.
    struct Transfer {
        Source source;
        xcb_atom_t type = XCB_ATOM_NONE;
        std::size_t offset = 0;
        int idleTicks = 0;
    };
    using TransferKey = std::pair<xcb_window_t, xcb_atom_t>;

    X11TextSelection(xcb_connection_t* connection, xcb_window_t window, Atoms atoms);

    xcb_timestamp_t ServerTime();
    // Handles the events that have arrived; `readSocket` false takes only
    // those already read from the connection.
    void ProcessEvents(bool readSocket);
    void Handle(const xcb_generic_event_t& event);
    void Answer(const xcb_selection_request_event_t& request);
    bool Send(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target);
    void SendTargets(xcb_window_t requestor, xcb_atom_t property);
    bool SendMultiple(xcb_window_t requestor, xcb_atom_t property);
    bool SendText(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, Source source);
    void StartTransfer(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type, Source source);
    std::shared_ptr<Latin1Text> Latin1();
    void Continue(const xcb_property_notify_event_t& notify);
    void DropStaleTransfers();
    void HandOverToManager();

    xcb_connection_t* connection_;
    xcb_window_t window_;
    Atoms atoms_;
    std::size_t increment_ = kIncrement;
    ui::SharedText text_;
    std::shared_ptr<Latin1Text> latin1_;  // made at the first request for STRING
    // The bytes that the request being answered may still put on the server
    // at once.
    std::size_t directBudget_ = 0;
    xcb_timestamp_t ownedSince_ = XCB_CURRENT_TIME;
    std::map<TransferKey, Transfer> transfers_;
    std::unique_ptr<QSocketNotifier> readable_;
    QTimer staleCheck_;
    bool handedOver_ = false;
};

}  // namespace desktop::qt
