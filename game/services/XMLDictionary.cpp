#include "game/services/XMLDictionary.h"

#include "game/services/TavLog.h"

#include <algorithm>
#include <cstdio>
#include <set>

#if __has_include(<tinyxml2.h>)
#include <tinyxml2.h>
#endif

namespace Tavrin {

namespace {

// Map is deduced from the first argument alone, so the fallback simply converts to the value type.
// The result is a copy and does not depend on the lifetime of the map or the fallback.
template <class Map>
typename Map::mapped_type Lookup(const Map& map, const std::string& key, const typename Map::mapped_type& fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// Appends, once each, the keys of either map whose entries differ.
template <class Map>
void AddChangedKeys(const Map& a, const Map& b, std::vector<std::string>& out, std::set<std::string>& seen) {
    auto note = [&](const std::string& key) {
        if (seen.insert(key).second) out.push_back(key);
    };
    // Steps through both sorted maps together. With a = {A:1, B:2} and b = {B:3, C:4}, A is noted
    // as missing from b, B as different and C as missing from a. The end checks come first so that
    // an end iterator is never dereferenced.
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end() || ib != b.end()) {
        if (ib == b.end() || (ia != a.end() && ia->first < ib->first)) {
            note((ia++)->first);
        } else if (ia == a.end() || ib->first < ia->first) {
            note((ib++)->first);
        } else {
            // Uses the value type's own equality, so a float NaN counts as changed even against
            // another NaN.
            if (!(ia->second == ib->second)) note(ia->first);
            ++ia;
            ++ib;
        }
    }
}

#if __has_include(<tinyxml2.h>)
// Also true for an empty text, which ToXMLString skips before it asks.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Every node below the document, parents before children, in document order.
template <class Visit>
int WalkNodes(const tinyxml2::XMLDocument& document, Visit&& visit) {
    int count = 0;
    // Starts below the document, which is not counted itself. The sample in the header gives 6:
    // the declaration, the root, three elements and the text inside <string>.
    const tinyxml2::XMLNode* node = document.FirstChild();
    while (node) {
        ++count;
        visit(*node);
        if (const tinyxml2::XMLNode* child = node->FirstChild()) {
            node = child;
            continue;
        }
        // After a last child, climbs until an ancestor has a next sibling. From the text inside
        // <string> in the header's sample it climbs to <string> and moves on to <float>. Arriving
        // at the document ends the walk.
        while (node && !node->NextSibling()) {
            node = node->Parent();
            if (node == &document) node = nullptr;
        }
        if (node) node = node->NextSibling();
    }
    return count;
}
#endif

} // namespace

std::string XMLDictionary::GetString(const std::string& key, const std::string& defaultValue) const {
    return Lookup(stringValues, key, defaultValue);
}
int XMLDictionary::GetInt(const std::string& key, int defaultValue) const { return Lookup(intValues, key, defaultValue); }
float XMLDictionary::GetFloat(const std::string& key, float defaultValue) const {
    return Lookup(floatValues, key, defaultValue);
}

bool XMLDictionary::HasKey(const std::string& key) const {
    return stringValues.count(key) || floatValues.count(key) || intValues.count(key);
}

// A setter touches only its own map, so one key can be held as a text, a float and an int at once.
// Erasing from a single map could leave HasKey true.
void XMLDictionary::DeleteKey(const std::string& key) {
    stringValues.erase(key);
    floatValues.erase(key);
    intValues.erase(key);
}

void XMLDictionary::DeleteAll() {
    stringValues.clear();
    floatValues.clear();
    intValues.clear();
}

std::vector<std::string> XMLDictionary::ReturnChangedKeys(const XMLDictionary& dict1, const XMLDictionary& dict2) {
    std::vector<std::string> changed;
    // Shared by the three passes; with a set for each pass, a key that differs both as text and as
    // int would be listed twice.
    std::set<std::string> seen;
    AddChangedKeys(dict1.stringValues, dict2.stringValues, changed, seen);
    AddChangedKeys(dict1.intValues, dict2.intValues, changed, seen);
    AddChangedKeys(dict1.floatValues, dict2.floatValues, changed, seen);
    return changed;
}

#if __has_include(<tinyxml2.h>)

namespace {
// Lookup from the member functions below reaches this tag before the global null one, so it has to
// be declared ahead of them.
constexpr const char* kLogTag = "XMLDictionary";
} // namespace

XMLDictionary::XMLDictionary(std::string_view xml) {
    TAVLOG(xml);
    tinyxml2::XMLDocument document;
    // The size is passed because a string_view need not end in a null character. An empty text is
    // a parse error too.
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        TAVLOG_ERROR(std::string("The XML text couldn't be read: ") + document.ErrorStr());
        return;
    }
    const int nodes = WalkNodes(document, [&](const tinyxml2::XMLNode& node) {
        const tinyxml2::XMLElement* element = node.ToElement();
        // This leaves only the visit, so ignored nodes still count towards the logged total.
        if (!element) return;
        const std::string kind = element->Name();
        if (kind != "string" && kind != "int" && kind != "float") return;
        const char* key = element->Attribute("name");
        if (!key) {
            TAVLOG_ERROR("A <" + kind + "> element without a name was skipped (line " +
                         std::to_string(element->GetLineNum()) + ")");
            return;
        }
        if (kind == "string") {
            // GetText gives null for an element without text. The key is kept with an empty value,
            // which matches how ToXMLString writes one. A repeated name overwrites the earlier
            // entry.
            const char* text = element->GetText();
            stringValues[key] = text ? text : "";
            return;
        }
        bool read;
        if (kind == "int") {
            int value = 0;
            read = element->QueryIntAttribute("value", &value) == tinyxml2::XML_SUCCESS;
            // Stored only after a successful read: value="abc" creates no entry, and an earlier
            // good entry of the same name stays.
            if (read) intValues[key] = value;
        } else {
            float value = 0;
            read = element->QueryFloatAttribute("value", &value) == tinyxml2::XML_SUCCESS;
            if (read) floatValues[key] = value;
        }
        if (!read)
            TAVLOG_ERROR("The <" + kind + "> value of '" + key + "' couldn't be read (line " +
                         std::to_string(element->GetLineNum()) + ")");
    });
    TAVLOG("Nodes read: " + std::to_string(nodes));
}

std::string XMLDictionary::ToXMLString() const {
    tinyxml2::XMLDocument document;
    // Inserted first, since XML allows the declaration only at the very start.
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement("XMLDictionary");
    document.InsertEndChild(root);

    for (const auto& [key, value] : stringValues) {
        tinyxml2::XMLElement* element = root->InsertNewChildElement("string");
        element->SetAttribute("name", key.c_str());
        if (value.empty()) continue;
        // The parser drops text nodes made only of white space, but keeps CDATA.
        tinyxml2::XMLText* text = document.NewText(value.c_str());
        text->SetCData(IsBlank(value));
        element->InsertEndChild(text);
    }
    for (const auto& [key, value] : floatValues) {
        tinyxml2::XMLElement* element = root->InsertNewChildElement("float");
        element->SetAttribute("name", key.c_str());
        // tinyxml2 writes floats with 8 digits, one short of reading back every float.
        char number[32];
        // For example, 0.1f becomes 0.100000001 and 0.75f stays 0.75. A long result such as
        // -1.23456789e-38 takes 15 characters, well within the buffer.
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>(value));
        element->SetAttribute("value", number);
    }
    for (const auto& [key, value] : intValues) {
        tinyxml2::XMLElement* element = root->InsertNewChildElement("int");
        element->SetAttribute("name", key.c_str());
        element->SetAttribute("value", value);
    }

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // The text belongs to the printer, so it is copied into the returned string before the printer
    // is destroyed.
    return printer.CStr();
}

#else

namespace {
constexpr const char* kLogTag = "XMLDictionary";
} // namespace

// Both branches define the same members, so callers build either way and can check kHasXMLForm
// first.
XMLDictionary::XMLDictionary(std::string_view xml) {
    TAVLOG_ERROR("The XML form isn't available in this build; the dictionary stays empty");
}

std::string XMLDictionary::ToXMLString() const {
    TAVLOG_ERROR("The XML form isn't available in this build");
    return {};
}

#endif

} // namespace Tavrin
