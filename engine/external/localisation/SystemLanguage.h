#pragma once
// The languages the system asks for, most wanted first, as locales ("fr_CA.UTF-8",
// "pt-BR"): LC_ALL, LC_MESSAGES and LANG on the desktop, navigator.language
// in the browser. "C" and "POSIX" say nothing and are left out.
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> SystemLanguages();

} // namespace engine
