/*
 * Builds one JSON document from the running game and sends it to standard output or a file. It
 * holds the scene name and clocks, the preferences, a flat list of active objects from the loaded
 * scenes, and a state section keyed by name. Components write their own fields through a
 * JsonDumpWriter wrapped around a JSON value owned here.
 */
#include "app/StateDump.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/JsonDumpWriter.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Runtime.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Returning early drops the whole subtree, so children of an inactive or dying object are not
// listed. A parent comes before its children in the list.
void DumpObjects(engine::GameObject& object, Json& out) {
    if (!object.activeInHierarchy() || object.pendingDestroy()) {
        return;
    }
    Json entry;
    entry["path"] = object.path();
    JsonDumpWriter writer(entry);
    for (const auto& c : object.components()) {
        c->DumpObjectFields(writer);
    }
    // Moved only once the components have written, since the writer fills this entry.
    out.push_back(std::move(entry));
    for (engine::Transform* child : object.transform()->children()) {
        DumpObjects(*child->gameObject(), out);
    }
}

Json PrefsJson(const engine::PlayerPrefs& prefs) {
    // Starts as an object because a default Json is null; an empty store thus gives {}.
    Json out = Json::object();
    for (const engine::PrefEntry& e : prefs.Entries()) {
        switch (e.type) {
            case engine::PrefEntry::Type::Int:
                out[e.key] = e.i;
                break;
            case engine::PrefEntry::Type::Float:
                // JSON has no NaN or infinity, so those become null.
                out[e.key] = std::isfinite(e.f) ? Json(ShortestDouble(e.f)) : Json(nullptr);
                break;
            case engine::PrefEntry::Type::String:
                out[e.key] = e.s;
                break;
        }
    }
    return out;
}

}  // namespace

std::string BuildStateDump(engine::Runtime& runtime) {
    Json dump;
    dump["scene"] = runtime.activeScene() != nullptr ? runtime.activeScene()->name : "";
    dump["time"] = runtime.time().time;
    dump["realTime"] = runtime.time().unscaledTime;
    dump["timeScale"] = ShortestDouble(runtime.timeScale());
    if (const auto* prefs = runtime.FindService<engine::PlayerPrefs>()) {
        dump["prefs"] = PrefsJson(*prefs);
    } else {
        dump["prefs"] = Json::object();
    }
    Json objects = Json::array();
    for (const auto& scene : runtime.loadedScenes()) {
        for (engine::GameObject* root : scene->roots) {
            DumpObjects(*root, objects);
        }
    }
    dump["objects"] = std::move(objects);
    Json state = Json::object();
    for (engine::Component* c : runtime.allComponents()) {
        // A component without a state name takes no part in this section. Unlike the object list,
        // this loop doesn't test whether the object is active.
        if (c == nullptr || c->StateName() == nullptr) {
            continue;
        }
        Json fields = Json::object();
        JsonDumpWriter writer(fields);
        c->DumpState(writer);
        // Stored by name: if two components share one, the later replaces the earlier.
        state[c->StateName()] = std::move(fields);
    }
    dump["state"] = std::move(state);
    return dump.dump(2);
}

bool WriteStateDump(engine::Runtime& runtime, const std::string& target, std::string& error) {
    const std::string text = BuildStateDump(runtime);
    if (target == "-") {
        // Flushed at once so that a reader on a pipe gets the dump while the game keeps running.
        std::cout << text << "\n" << std::flush;
        return true;
    }
    // Written beside and renamed, so a reader never sees half a dump.
    const std::string temp = target + ".tmp";
    {
        // The inner block ends the stream's life, which flushes and closes the file before it is
        // renamed.
        std::ofstream file(temp, std::ios::trunc);
        file << text << "\n";
        if (!file.good()) {
            error = "cannot write dump " + target;
            return false;
        }
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot write dump " + target;
        return false;
    }
    return true;
}

}  // namespace app
