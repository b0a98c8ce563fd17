#pragma once
// The main-menu pages; the master controller remembers the current one so a
// level can send the player back to it.
enum class Menu { Main = 0, Gatcha = 1, GatchaReveal = 2, MoreGames = 3, CharacterSelect = 4, Settings = 5 };
