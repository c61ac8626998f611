#include "desktop/qt/event_sound.h"

#include <canberra.h>
#include <dlfcn.h>

namespace desktop::qt {

// The library's entry points, looked up by name in its shared object.
struct EventSound::Library {
    void* handle = nullptr;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;

    ~Library() {
        if (handle != nullptr) {
            ::dlclose(handle);
        }
    }

    static std::unique_ptr<Library> Load() {
        auto library = std::make_unique<Library>();
        library->handle = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library->handle == nullptr) {
            return nullptr;
        }
        library->create = library->Find<decltype(create)>("ca_context_create");
        library->changeProps = library->Find<decltype(changeProps)>("ca_context_change_props");
        library->play = library->Find<decltype(play)>("ca_context_play");
        library->destroy = library->Find<decltype(destroy)>("ca_context_destroy");
        if (!library->create || !library->changeProps || !library->play || !library->destroy) {
            return nullptr;
        }
        return library;
    }

    template <typename Function>
    Function Find(const char* name) const {
        return reinterpret_cast<Function>(::dlsym(handle, name));
    }
};

EventSound::EventSound() = default;

EventSound::~EventSound() {
    if (context_ != nullptr) {
        library_->destroy(context_);
    }
}

bool EventSound::PlayComplete() {
    // The library is looked for once; the context connects to the sound
    // server at the first sound, not at start-up, and stays for the
    // program's life: the sound plays on after this call has returned.
    if (!tried_) {
        tried_ = true;
        library_ = Library::Load();
    }
    if (!library_) {
        return false;
    }
    if (context_ == nullptr) {
        if (library_->create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return false;
        }
        library_->changeProps(context_, CA_PROP_APPLICATION_NAME, "Clipmaven",
                              CA_PROP_APPLICATION_ID, "org.clipmaven.clipmaven",
                              CA_PROP_APPLICATION_ICON_NAME, "clipmaven", nullptr);
    }
    return library_->play(context_, 0, CA_PROP_EVENT_ID, "complete", CA_PROP_EVENT_DESCRIPTION,
                          "Text copied to the clipboard", nullptr) == CA_SUCCESS;
}

}  // namespace desktop::qt
