#pragma once
// A typed key-value container (texts, floats, ints) with an XML form:
//
//     <?xml version="1.0" encoding="UTF-8"?>
//     <XMLDictionary>
//         <string name="Title">Ahoy &amp; hello</string>
//         <float name="Volume" value="0.75"/>
//         <int name="Level" value="3"/>
//     </XMLDictionary>
//
// Reading walks every node of the text in document order, at any depth, and
// keeps only <string>, <int> and <float> elements with a "name"; others are
// ignored. A text made only of white space is written as CDATA so that it
// reads back unchanged; carriage returns come back as line feeds, as XML
// normalises line ends. Floats are written with 9 significant digits, which
// reads back to the same float.
//
// The XML form needs tinyxml2, which the web build lacks: there kHasXMLForm is
// false, the XML constructor logs an error and leaves the dictionary empty, and
// ToXMLString logs an error and returns "". The typed maps work everywhere.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavrin {

class XMLDictionary {
public:
#if __has_include(<tinyxml2.h>)
    static constexpr bool kHasXMLForm = true;
#else
    static constexpr bool kHasXMLForm = false;
#endif

    std::map<std::string, std::string> stringValues;
    std::map<std::string, float> floatValues;
    std::map<std::string, int> intValues;

    XMLDictionary() = default;
    // Logs the text, then the number of nodes read. A text that is not
    // well-formed XML logs an error and gives an empty dictionary.
    explicit XMLDictionary(std::string_view xml);

    void SetString(const std::string& key, std::string value) { stringValues[key] = std::move(value); }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value) { intValues[key] = value; }
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetFloat(const std::string& key, float value) { floatValues[key] = value; }
    float GetFloat(const std::string& key, float defaultValue = 0) const;

    // In any of the three maps.
    bool HasKey(const std::string& key) const;
    // From all three maps.
    void DeleteKey(const std::string& key);
    void DeleteAll();

    std::string ToXMLString() const;

    // Keys whose entries differ, looked for among the strings, then the ints,
    // then the floats, each in key order. A key held by only one of the two
    // counts as changed. Each key is listed once, where it is first found.
    static std::vector<std::string> ReturnChangedKeys(const XMLDictionary& dict1, const XMLDictionary& dict2);
};

} // namespace Tavrin
