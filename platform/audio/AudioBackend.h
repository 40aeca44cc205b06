#pragma once

#include <string>

namespace engine {

class AudioRenderer;

// Where mixed sound goes: a sound device, or nowhere. A backend pulls from the renderer,
// on its own thread or, for backends without one, in Pump at the start of each frame.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts pulling from `renderer` (which outlives the backend's use of it). On failure,
    // returns false with the reason in `error` and pulls nothing.
    virtual bool Open(AudioRenderer& renderer, std::string& error) = 0;
    // Stops pulling; after it returns, Render is not running and will not run again.
    virtual void Close() = 0;
    // The start of a frame, `realSeconds` after the previous one (main thread): a backend
    // without a thread of its own mixes that much sound now.
    virtual void Pump(double /*realSeconds*/) {}
    virtual const char* name() const = 0;
};

}  // namespace engine
