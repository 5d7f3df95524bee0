// The clipboard's text, for what the program reads from it itself (a form's
// pictures and a memo's own keys reach the clipboard inside the layer).
#pragma once

#include <string>

// The text on the clipboard, in UTF-8; empty when it holds none.
std::string ClipboardText();
