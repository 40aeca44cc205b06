/*
 * Turns the embedded JSON files into language lists, translation tables and loading tips.
 * ReadTable gives back an object even on failure, and Strings picks a list of texts out of it, so
 * callers handle bad data simply as an empty result. InstallLocalization goes through
 * LanguageNames to decide which translation files to look for.
 */
#include "content/ContentTables.h"

#include <nlohmann/json.hpp>

#include "content/ContentData.h"
#include "platform/runtime/Log.h"
#include "platform/services/Localization.h"

namespace content {
namespace {

using nlohmann::json;

constexpr const char* kFallbackLanguage = "English";

json ReadTable(const char* file) {
    const std::string_view text = DataFile(file);
    if (text.empty()) {
        engine::Log::Error("CONTENT", std::string("missing data file ") + file);
        return json::object();
    }
    // With exceptions off, a syntax error comes back as a discarded value, which the next test
    // catches.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("CONTENT", std::string(file) + " is not a JSON object");
        return json::object();
    }
    return root;
}

// A missing key or a value that is not an array gives an empty list. Items that are not strings
// are dropped, moving later ones down, which matters where LanguageDisplayNames pairs two lists by
// position.
std::vector<std::string> Strings(const json& root, const char* key) {
    std::vector<std::string> out;
    auto it = root.find(key);
    if (it == root.end() || !it->is_array()) {
        return out;
    }
    for (const json& item : *it) {
        if (item.is_string()) {
            out.push_back(item.get<std::string>());
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> LanguageNames() {
    std::vector<std::string> names = Strings(ReadTable("languages.json"), "languages");
    if (names.empty()) {
        names.push_back(kFallbackLanguage);
    }
    return names;
}

std::vector<std::string> LanguageDisplayNames() {
    const json root = ReadTable("languages.json");
    std::vector<std::string> names = Strings(root, "languages");
    const std::vector<std::string> native = Strings(root, "native");
    // Stops at the shorter list, so languages past the end of "native" keep their plain names.
    for (size_t i = 0; i < names.size() && i < native.size(); ++i) {
        if (!native[i].empty()) {
            names[i] = native[i];
        }
    }
    if (names.empty()) {
        names.push_back(kFallbackLanguage);
    }
    return names;
}

void InstallLocalization(engine::Localization& localization) {
    localization.SetFallbackLanguage(kFallbackLanguage);
    for (const std::string& language : LanguageNames()) {
        const std::string file = "localization/" + language + ".json";
        // Checked before ReadTable, which would log an untranslated language as an error.
        if (DataFile(file).empty()) {
            continue;  // shown through the fallback
        }
        const json table = ReadTable(file.c_str());
        engine::Localization::Table terms;
        for (const auto& [term, text] : table.items()) {
            if (text.is_string()) {
                terms.emplace(term, text.get<std::string>());
            }
        }
        localization.AddLanguage(language, std::move(terms));
    }
}

std::vector<std::string> LoadingTips() {
    return Strings(ReadTable("loading_tips.json"), "tips");
}

}  // namespace content
