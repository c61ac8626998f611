#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/appearance.h"
#include "ui/event.h"

namespace ui {

class Window;

enum class ControlKind {
    Label,
    Button,
    CheckBox,
    TextBox,
    ListBox,
    Shape,
    Picture,
    DriveList,
    FolderList,
    FileList,
    ShortcutBox,
};

// What every control has: a name, a place in its window (twips), a caption,
// visibility, enabled state, an optional font of its own and colours. The
// desktop view listens for changes and shows them at once.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }

    const Geometry& Place() const { return place_; }
    void Move(double left, double top, double width, double height);
    void Move(double left, double top);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Empty: the window's font.
    const std::optional<Font>& OwnFont() const { return font_; }
    void SetFont(Font font);
    const std::optional<Color>& ForeColor() const { return foreColor_; }
    void SetForeColor(Color color);
    const std::optional<Color>& BackColor() const { return backColor_; }
    void SetBackColor(Color color);

    Window* Owner() const { return owner_; }

    void SetChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

protected:
    Control(ControlKind kind, std::string name, Geometry place);
    void Changed() const;

private:
    friend class Window;
    ControlKind kind_;
    std::string name_;
    Geometry place_;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    std::optional<Font> font_;
    std::optional<Color> foreColor_;
    std::optional<Color> backColor_;
    Window* owner_ = nullptr;
    ChangeListener listener_;
};

}  // namespace ui
