/*
 * Parses translation text in CSV form into languages and terms, and answers lookups on the result.
 * Records splits the text into cells and marks malformed records, then Parse reads the header into
 * a map from column to language and files each later record under its key. A bad column or line is
 * reported in problems_ and left out while the rest still loads; only an absent or unusable header
 * leaves the table empty. Match and IndexOfName turn a language into the index that Text expects.
 */
#include "engine/external/localisation/LocalizationTable.h"

#include <cctype>

namespace engine {

namespace {

struct Record {
    int line = 0;  // where it starts, from 1
    std::vector<std::string> cells;
    std::string error;  // set when the record is malformed
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast is needed because tolower is undefined for a negative char, which bytes above 127
    // are where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    return std::string(text.substr(a, b - a));
}

// RFC 4180 records: cells split at commas, quoted cells may hold commas, line
// breaks and doubled quotes. Blank lines and lines starting with '#' are skipped.
std::vector<Record> Records(std::string_view text) {
    std::vector<Record> out;
    std::size_t i = 0;
    int line = 1;
    // Skips a UTF-8 byte order mark, which would otherwise stick to the first header cell and keep
    // it from equalling "key".
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < text.size()) {
        // Skip blank and comment lines.
        const std::size_t end = text.find('\n', i);
        const std::string_view whole = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        const std::string trimmed = Trim(whole);
        // Tested only where a record starts, so a blank line or a '#' line inside a quoted cell
        // stays part of that cell.
        if (trimmed.empty() || trimmed[0] == '#') {
            if (end == std::string_view::npos) break;
            i = end + 1;
            ++line;
            continue;
        }
        Record record;
        record.line = line;
        std::string cell;
        // quoted means the scan is between quotes now; wasQuoted means the current cell had
        // quotes, and holds until the next comma or the end of the record.
        bool quoted = false, wasQuoted = false, done = false;
        while (!done) {
            // The last record may end without a line break, so the end of the text finishes it
            // too.
            if (i >= text.size()) {
                if (quoted) record.error = "a quoted cell is never closed";
                done = true;
                break;
            }
            const char c = text[i];
            if (quoted) {
                if (c == '"') {
                    // Two quotes in a row stand for one: "say ""hi""" becomes say "hi".
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    quoted = false;
                    ++i;
                    continue;
                }
                // Breaks inside a cell are counted too, or later records would report the wrong
                // line. Dropping '\r' turns a Windows line ending into a plain '\n'.
                if (c == '\n') ++line;
                if (c != '\r') cell += c;
                ++i;
                continue;
            }
            if (c == '"') {
                // Spaces before the opening quote are allowed and thrown away. Any other quote
                // marks the record as bad, but scanning goes on so that the next record starts in
                // the right place.
                if (wasQuoted || !Trim(cell).empty()) {
                    if (record.error.empty()) record.error = "a quote in the middle of a cell (quote the whole cell, double the quotes inside)";
                } else {
                    cell.clear();
                }
                quoted = wasQuoted = true;
                ++i;
            } else if (c == ',') {
                // Quoting preserves spaces at the ends of a text; an unquoted cell is trimmed.
                record.cells.push_back(wasQuoted ? cell : Trim(cell));
                cell.clear();
                wasQuoted = false;
                ++i;
            } else if (c == '\n') {
                ++line;
                ++i;
                done = true;
            } else {
                // Only spaces may follow a closing quote, and they are dropped. The first error
                // found in a record is the one kept.
                if (wasQuoted && !std::isspace(static_cast<unsigned char>(c)) && record.error.empty())
                    record.error = "text after a quoted cell's closing quote";
                if (c != '\r' && !wasQuoted) cell += c;
                ++i;
            }
        }
        // No comma follows the last cell, so it is added here. Every record therefore has at least
        // one cell, which Parse relies on when it reads cells[0].
        record.cells.push_back(wasQuoted ? cell : Trim(cell));
        out.push_back(std::move(record));
    }
    return out;
}

// "English [en]", "-Italian [it]" (disabled).
bool ParseLanguage(const std::string& header, LocalizationLanguage& out) {
    std::string h = Trim(header);
    out.enabled = true;
    if (!h.empty() && h[0] == '-') {
        out.enabled = false;
        h = Trim(h.substr(1));
    }
    // Searching from the end lets a name contain brackets: "English [UK] [en-GB]" gives the name
    // "English [UK]" and the code "en-GB". Nothing may follow the last bracket.
    const auto open = h.rfind('['), close = h.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 1 != h.size()) return false;
    out.name = Trim(h.substr(0, open));
    out.code = Trim(h.substr(open + 1, close - open - 1));
    return !out.name.empty() && !out.code.empty();
}

// "pt_BR.UTF-8" → "pt-br"; "fr_CA@euro" → "fr-ca".
std::string NormalLocale(std::string_view locale) {
    std::string s(locale);
    if (const auto dot = s.find_first_of(".@"); dot != std::string::npos) s.erase(dot);
    for (char& c : s)
        if (c == '_') c = '-';
    return Lower(Trim(s));
}

// Without a '-' find returns npos and substr gives the whole code, so "pt-br" and "pt" both yield
// "pt".
std::string BaseCode(const std::string& normal) { return normal.substr(0, normal.find('-')); }

} // namespace

LocalizationTable LocalizationTable::Parse(std::string_view text, const std::string& source) {
    LocalizationTable table;
    const std::vector<Record> records = Records(text);
    const auto problem = [&](int line, const std::string& why) {
        table.problems_.push_back(source + ":" + std::to_string(line) + ": " + why);
    };
    if (records.empty()) {
        table.problems_.push_back(source + ": no header line (Key,Description,English [en],...)");
        return table;
    }
    // The header: which cell holds which language; unreadable columns are left out.
    const Record& header = records.front();
    // Maps each column to its index in languages_, with -1 for a column to ignore. For
    // Key,Description,English [en],Oops,French [fr] it ends as -1, -1, 0, -1, 1.
    std::vector<int> columnLanguage(header.cells.size(), -1);
    if (header.cells.size() < 3 || Lower(header.cells[0]) != "key") {
        problem(header.line, "the header must be Key,Description, then one column per language");
        return table;
    }
    for (std::size_t c = 2; c < header.cells.size(); ++c) {
        LocalizationLanguage language;
        if (!ParseLanguage(header.cells[c], language)) {
            problem(header.line, "column " + std::to_string(c + 1) + " \"" + header.cells[c] +
                                     "\" is not a language (write it as Name [code]); its texts are left out");
            continue;
        }
        // Names must be unique because IndexOfName identifies a language by name alone; two
        // languages may share a code.
        if (table.IndexOfName(language.name) >= 0) {
            problem(header.line, "language " + language.name + " appears twice; the second column is left out");
            continue;
        }
        columnLanguage[c] = static_cast<int>(table.languages_.size());
        table.languages_.push_back(language);
    }

    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        if (!record.error.empty()) {
            problem(record.line, record.error + "; line skipped");
            continue;
        }
        const std::string& key = record.cells[0];
        if (key.empty()) {
            problem(record.line, "no term key; line skipped");
            continue;
        }
        if (key.find('/') == std::string::npos || key.front() == '/' || key.back() == '/') {
            problem(record.line, "term key \"" + key + "\" is not Group/Name; line skipped");
            continue;
        }
        // A cell beyond the header would index past columnLanguage. Fewer cells are accepted, and
        // the languages they do not reach keep an empty text.
        if (record.cells.size() > header.cells.size()) {
            problem(record.line, "term " + key + " has " + std::to_string(record.cells.size()) + " cells, the header " +
                                     std::to_string(header.cells.size()) + "; line skipped");
            continue;
        }
        if (table.terms_.count(key)) {
            problem(record.line, "term " + key + " appears again; the first one is kept");
            continue;
        }
        // One slot per accepted language, so an index into languages_ is also an index into a
        // term's texts.
        std::vector<std::string> texts(table.languages_.size());
        for (std::size_t c = 2; c < record.cells.size(); ++c)
            if (columnLanguage[c] >= 0) texts[static_cast<std::size_t>(columnLanguage[c])] = record.cells[c];
        table.terms_.emplace(key, std::move(texts));
        table.order_.push_back(key);
    }
    return table;
}

int LocalizationTable::IndexOfName(std::string_view name) const {
    // The comparison is exact and takes in disabled languages as well.
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Prefers the closest match: first the full name or code, then the bare base code, then the first
// region of the same base. "pt_AO" picks "pt" even if "pt-BR" stands before it, and picks "pt-BR"
// when there is no plain "pt".
int LocalizationTable::Match(std::string_view nameOrLocale, bool skipDisabled) const {
    const std::string wanted = NormalLocale(nameOrLocale);
    // Input that normalises to nothing, such as ".UTF-8", names no language.
    if (wanted.empty()) return -1;
    const auto usable = [&](std::size_t i) { return !skipDisabled || languages_[i].enabled; };
    // Names are compared with the trimmed input and not with wanted, because NormalLocale cuts at
    // a dot and turns '_' into '-', which could spoil a name.
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (usable(i) && (Lower(languages_[i].name) == Lower(Trim(nameOrLocale)) || NormalLocale(languages_[i].code) == wanted))
            return static_cast<int>(i);
    const std::string base = BaseCode(wanted);
    int sameBase = -1;
    for (std::size_t i = 0; i < languages_.size(); ++i) {
        if (!usable(i)) continue;
        const std::string code = NormalLocale(languages_[i].code);
        if (code == base) return static_cast<int>(i);
        // Only remembered, since a plain base code may still come later in the list.
        if (sameBase < 0 && BaseCode(code) == base) sameBase = static_cast<int>(i);
    }
    return sameBase;
}

std::optional<std::string> LocalizationTable::Text(std::string_view term, int language) const {
    const auto found = terms_.find(std::string(term));
    // Callers may pass the -1 of a failed lookup, so the index is checked at both ends.
    if (found == terms_.end() || language < 0 || static_cast<std::size_t>(language) >= found->second.size()) return {};
    const std::string& text = found->second[static_cast<std::size_t>(language)];
    // An empty cell counts as not translated, which is what sends Localization::Get on to the
    // fallback language.
    if (text.empty()) return {};
    return text;
}

} // namespace engine
