// The save dialog, after the class library's Dialogs unit.
#pragma once

#include "platform/controls/Controls.h"

#include <functional>
#include <string>
#include <vector>

// Asks the user for the name of a file to write. Filter lists pairs of a
// description and a pattern, all separated by "|", as in the original:
// "Image PNG (*.png)|*.png|Image SVG (*.svg)|*.svg".
class TSaveDialog : public TComponent {
public:
    explicit TSaveDialog(TComponent* owner) : TComponent(owner) {}
    std::string Title;
    std::string Filter;
    // Added to a chosen name without an extension (the chosen filter's own
    // extension comes first).
    std::string DefaultExt;
    std::string FileName;
    // True when the user chose a file; FileName then holds it.
    bool Execute();
};

// Where save dialogs go. The program's sink opens a modal file dialog; a test
// puts an answering one in its place, so nothing waits on a modal loop.
using SaveDialogSink = std::function<bool(TSaveDialog&)>;
SaveDialogSink SetSaveDialogSink(SaveDialogSink sink);

// While this lives, every save dialog is answered with the given file name
// (an empty one cancels) and recorded; the sink before it comes back when it
// ends.
class SaveDialogAnswer {
public:
    explicit SaveDialogAnswer(std::string fileName);
    ~SaveDialogAnswer();
    SaveDialogAnswer(const SaveDialogAnswer&) = delete;
    SaveDialogAnswer& operator=(const SaveDialogAnswer&) = delete;

    struct Asked {
        std::string Title;
        std::string Filter;
        std::string FileName;
    };
    const std::vector<Asked>& Dialogs() const { return asked_; }

private:
    std::string answer_;
    std::vector<Asked> asked_;
    SaveDialogSink previous_;
};
