// The drawing window: it holds no data and paints the main window's layout.
#pragma once

#include "platform/Forms.h"

class TFormDessin : public TForm {
public:
    explicit TFormDessin(TComponent* owner);
    void FormPaint(TObject* sender);
};

extern TFormDessin* FormDessin;
