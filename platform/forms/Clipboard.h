// The clipboard's text, for what the program reads from it itself and for
// a memo's copy (a form's pictures reach the clipboard inside the layer).
#pragma once

#include <string>

// The text on the clipboard, in UTF-8; empty when it holds none.
std::string ClipboardText();
// Puts a text in UTF-8 on the clipboard as plain text. It is kept as these
// bytes and made into a string only for a program that asks for one, so it
// must read back unchanged through a string (RoundTripsThroughUtf16).
void SetClipboardText(std::string text);
