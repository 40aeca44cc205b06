#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The localization package: tables of interface texts by language, and the current
// language, known by name. A text missing from the current language's table comes from the
// fallback language's table, and failing that is the term itself, so a screen never shows
// an empty label.
class Localization {
public:
    using Table = std::unordered_map<std::string, std::string>;

    // Adds or replaces a language's table.
    void AddLanguage(std::string language, Table terms);
    bool HasLanguage(std::string_view language) const;
    // Languages with a table, in the order they were added.
    std::vector<std::string> languages() const;

    void SetFallbackLanguage(std::string language);
    const std::string& fallbackLanguage() const { return fallback_; }

    // Any name is accepted: a language without a table shows the fallback's texts.
    void SetCurrentLanguage(std::string language);
    const std::string& CurrentLanguage() const { return current_; }

    // The text of `term` in the current language.
    std::string GetTranslation(std::string_view term) const;

    // Changes with every change of language or table, so labels know when to refresh.
    uint64_t revision() const { return revision_; }

private:
    const std::string* Lookup(std::string_view language, std::string_view term) const;

    std::vector<std::pair<std::string, Table>> tables_;
    std::string fallback_;
    std::string current_;
    uint64_t revision_ = 1;
};

}  // namespace engine
