#pragma once

struct ca_context;

namespace desktop::qt {

// The desktop's sound for a finished action, from its sound theme ("complete"
// of the freedesktop theme), played through libcanberra as GNOME, XFCE and
// MATE play their event sounds. It reaches the sound server in X11 and
// Wayland sessions alike, where an X bell is often silent.
class EventSound {
public:
    EventSound() = default;
    EventSound(const EventSound&) = delete;
    EventSound& operator=(const EventSound&) = delete;
    ~EventSound();

    // Starts the sound and returns at once; false when it cannot be played
    // (no sound server, no theme with the sound), so that the caller can
    // fall back to the bell.
    bool PlayComplete();

private:
    ca_context* context_ = nullptr;
};

}  // namespace desktop::qt
