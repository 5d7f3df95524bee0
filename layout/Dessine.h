// The drawing window: it holds no data and paints the main window's layout.
#pragma once

#include "platform/Forms.h"

class TFormDessin : public TForm {
public:
    explicit TFormDessin(TComponent* owner);
    void FormPaint(TObject* sender);
    // The user closed the window: "Dessine" is turned off with it.
    void FormClose(TObject* sender);
};

extern TFormDessin* FormDessin;
