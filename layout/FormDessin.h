// The drawing window: it holds no molecule data and paints the main window's layout.
#pragma once

#include "platform/forms/Forms.h"
#include "platform/controls/Menus.h"

#include <optional>

class TFormDessin : public TForm {
public:
    explicit TFormDessin(TComponent* owner);
    void FormPaint(TObject* sender);
    // The user closed the window: "Dessine" is turned off with it.
    void FormClose(TObject* sender);
    void FormHide(TObject* sender);
    // The context menu: the picture onto the clipboard, or into a file.
    void CopyImageClick(TObject* sender);
    void SaveImageClick(TObject* sender);

    TPopupMenu* PopupMenu1 = nullptr;

    // Shows the window without taking the focus: where the user last left it
    // once they have moved it, else beside the anchor window; always whole on
    // a screen.
    void ShowBeside(const TForm& anchor);

private:
    std::optional<TPoint> placedAt_;  // where it was last shown
    std::optional<TPoint> userPlace_;  // where the user last left it
};

extern TFormDessin* FormDessin;
