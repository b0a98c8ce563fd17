#pragma once
// Shows the language's own version of a visual object: the translation of
// `term` names a localised asset (a template), built as this object's only
// child, again on every enable and every language change.
#include "engine/core/Component.h"

#include <string>

class LocalizePrefab : public engine::Component {
public:
    std::string term;

    // Removes every child, then builds the named template's object as the new one.
    void OnLocalize();

    void OnEnable() override;
    void OnDisable() override;
};
