#pragma once
// The translations as data: the languages (in the data's order, some perhaps
// disabled) and, per term key, one text per language. Read from a CSV table
// whose format content/localisation/README.md describes; a bad line is
// skipped and named (file:line), the good ones load.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct LocalizationLanguage {
    std::string name;  // "French"
    std::string code;  // "fr", "pt-BR"
    bool enabled = true;
};

class LocalizationTable {
public:
    // Parses `text`; `source` names it in the problems ("Terms.csv").
    static LocalizationTable Parse(std::string_view text, const std::string& source);

    const std::vector<LocalizationLanguage>& languages() const { return languages_; }
    // The language's index by exact name; -1 when absent.
    int IndexOfName(std::string_view name) const;
    // A name, a code or a system locale ("pt_BR.UTF-8", "fr-CA"): the exact
    // name or code first, else a language of the same base code ("fr"), the
    // one without a region first. -1 when none matches.
    int Match(std::string_view nameOrLocale, bool skipDisabled) const;

    bool HasTerm(std::string_view term) const { return terms_.count(std::string(term)) > 0; }
    // The term's text in that language; none when the cell is empty or absent.
    std::optional<std::string> Text(std::string_view term, int language) const;
    // Every term key, in the order of the table.
    const std::vector<std::string>& terms() const { return order_; }

    // One line per bad line, "file:line: why".
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<LocalizationLanguage> languages_;
    std::unordered_map<std::string, std::vector<std::string>> terms_;
    std::vector<std::string> order_;
    std::vector<std::string> problems_;
};

} // namespace engine
