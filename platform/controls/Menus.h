// Pop-up menus, after the class library's Menus unit.
#pragma once

#include "platform/controls/Controls.h"

#include <memory>
#include <string>

class QMenu;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    std::string Caption;
    TNotifyEvent OnClick;
    // Chooses the item as the user does.
    void Click();
};

// A menu that opens under the mouse when the user asks for a control's
// context menu (TControl::SetPopupMenu).
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    TMenuItem* Add(const std::string& caption, TNotifyEvent onClick);
    int Count() const;
    TMenuItem* Items(int index) const;
    // Opens the menu at a point of the screen; the choice comes later, as
    // the item's OnClick.
    void Popup(int x, int y);

    // Platform side.
    QMenu* Menu() const { return menu_.get(); }

private:
    std::unique_ptr<QMenu> menu_;
    std::vector<TMenuItem*> items_;
};
