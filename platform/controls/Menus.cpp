// Pop-up menus on QMenu, and the context menu of a control.
#include "platform/controls/Menus.h"
#include "platform/private/QtBridge.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

void TMenuItem::Click()
{
    DispatchEvent(OnClick, this);
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), menu_(std::make_unique<QMenu>()) {}

TPopupMenu::~TPopupMenu()
{
    DestroyComponents();
}

TMenuItem* TPopupMenu::Add(const std::string& caption, TNotifyEvent onClick)
{
    auto* item = new TMenuItem(this);
    item->Caption = caption;
    item->OnClick = std::move(onClick);
    items_.push_back(item);
    QObject::connect(menu_->addAction(ToQString(caption)), &QAction::triggered, [item] { item->Click(); });
    return item;
}

int TPopupMenu::Count() const
{
    return static_cast<int>(items_.size());
}

TMenuItem* TPopupMenu::Items(int index) const
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return items_[static_cast<std::size_t>(index)];
}

void TPopupMenu::Popup(int x, int y)
{
    menu_->popup(QPoint(x, y));
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    QWidget* widget = Widget();
    QObject::disconnect(widget, &QWidget::customContextMenuRequested, nullptr, nullptr);
    widget->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // The connection goes with the menu, should the menu go first.
    if (menu)
        QObject::connect(widget, &QWidget::customContextMenuRequested, menu->Menu(), [widget, menu](const QPoint& at) {
            const QPoint global = widget->mapToGlobal(at);
            menu->Popup(global.x(), global.y());
        });
}
