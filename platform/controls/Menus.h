// Pop-up menus, after the class library's Menus unit.
#pragma once

#include "platform/controls/Controls.h"

#include <map>
#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QMenu;
class TPopupMenu;

// An item of a menu. An item that is checked shows a check mark; a radio item
// shows a radio mark instead, and of the radio items that share a GroupIndex
// at most one is checked: checking one unchecks the others. Choosing a radio
// item checks it before its OnClick runs; choosing another item leaves its
// mark as it was, for OnClick to change.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    std::string Caption;
    TNotifyEvent OnClick;
    // Chooses the item as the user does.
    void Click();

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool RadioItem() const { return radio_; }
    void SetRadioItem(bool radio);
    int GroupIndex() const { return group_; }
    void SetGroupIndex(int group);

private:
    friend class TPopupMenu;
    // Shows the item's marks on its action, and its radio group there.
    void ShowMarks();
    TPopupMenu* menu_ = nullptr;
    QAction* action_ = nullptr;
    bool checked_ = false;
    bool radio_ = false;
    int group_ = 0;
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
    // The same for Shift+F10 or the Menu key: the first item is selected,
    // so that a screen reader says it at once.
    void PopupFromKeyboard(int x, int y);

    // Platform side.
    QMenu* Menu() const { return menu_.get(); }

private:
    friend class TMenuItem;
    // The exclusive group the menu's radio items of a GroupIndex are shown in.
    QActionGroup* RadioGroup(int group);
    std::unique_ptr<QMenu> menu_;
    std::vector<TMenuItem*> items_;
    std::map<int, QActionGroup*> radioGroups_;  // owned by menu_
};
