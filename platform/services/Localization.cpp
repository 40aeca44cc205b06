/*
 * Finds interface texts by language and term, and counts changes. GetTranslation asks Lookup for
 * the current language, then for the fallback, and last returns the term itself. Adding a table or
 * switching to a different language raises revision_.
 */
#include "platform/services/Localization.h"

#include <utility>

namespace engine {

// An existing language keeps its place and its old table is replaced whole, not merged. The
// revision rises even if the new terms are the same, as they are not compared.
void Localization::AddLanguage(std::string language, Table terms) {
    ++revision_;
    for (auto& [name, table] : tables_) {
        if (name == language) {
            table = std::move(terms);
            return;
        }
    }
    tables_.emplace_back(std::move(language), std::move(terms));
}

bool Localization::HasLanguage(std::string_view language) const {
    for (const auto& entry : tables_) {
        if (entry.first == language) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Localization::languages() const {
    std::vector<std::string> names;
    names.reserve(tables_.size());
    for (const auto& entry : tables_) {
        names.push_back(entry.first);
    }
    return names;
}

void Localization::SetFallbackLanguage(std::string language) {
    if (language != fallback_) {
        fallback_ = std::move(language);
        ++revision_;
    }
}

void Localization::SetCurrentLanguage(std::string language) {
    if (language != current_) {
        current_ = std::move(language);
        ++revision_;
    }
}

// The result points into the table, so it holds only until that table is changed; null means that
// either the language or the term is missing.
const std::string* Localization::Lookup(std::string_view language, std::string_view term) const {
    for (const auto& [name, table] : tables_) {
        if (name == language) {
            auto it = table.find(std::string(term));
            return it != table.end() ? &it->second : nullptr;
        }
    }
    return nullptr;
}

std::string Localization::GetTranslation(std::string_view term) const {
    if (const std::string* text = Lookup(current_, term)) {
        return *text;
    }
    if (const std::string* text = Lookup(fallback_, term)) {
        return *text;
    }
    return std::string(term);
}

}  // namespace engine
