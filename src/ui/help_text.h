// The text of Help > "Help": the keys (read from the menu tables, so that it
// names every shortcut there is), the mouse in the lists, what the menus do
// and the command-line tool. Markdown, which the help window shows.
#pragma once

#include <string>

std::string HelpText();
