#pragma once

#include <QObject>

namespace desktop::qt {

// Drops the user's input (pointer, keys, wheel, touch and the window
// manager's close requests) while it is closed, as while the program waits
// for another program: such input is lost, not kept for later, so nothing
// the user did meanwhile runs afterwards. Everything else (painting, timers,
// clipboard requests of other programs) goes on.
class InputGate : public QObject {
public:
    // Closes the gate for its lifetime; scopes nest.
    class Closing {
    public:
        explicit Closing(InputGate& gate) : gate_(gate) { ++gate_.closings_; }
        Closing(const Closing&) = delete;
        Closing& operator=(const Closing&) = delete;
        ~Closing() { --gate_.closings_; }

    private:
        InputGate& gate_;
    };

    // Watches every event of the application.
    InputGate();
    ~InputGate() override;

    bool Closed() const { return closings_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int closings_ = 0;
};

// Whether an event is the user's input.
bool IsUserInput(const QEvent& event);

}  // namespace desktop::qt
