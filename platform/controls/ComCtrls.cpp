// Pages and the status bar on Qt widgets.
#include "platform/controls/ComCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/private/AccessibleAnnouncer.h"
#include "platform/private/AccessiblePart.h"
#include "platform/private/QtBridge.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <algorithm>

TPageControl::TPageControl(TWinControl* parent) : TWinControl(parent, parent, new QTabWidget(parent->ClientWidget()))
{
    QObject::connect(static_cast<QTabWidget*>(Widget()), &QTabWidget::currentChanged, Widget(), [this](int) {
        if (OnChange)
            DispatchEvent(OnChange, this);
    });
}

TPageControl::~TPageControl()
{
    // Removing the pages selects others: no handler may run on a window
    // that is going away.
    QObject::disconnect(static_cast<QTabWidget*>(Widget()), &QTabWidget::currentChanged, nullptr, nullptr);
    DestroyComponents();  // the pages unregister from pages_, which must still exist
}

int TPageControl::TabIndex() const { return static_cast<QTabWidget*>(Widget())->currentIndex(); }

void TPageControl::SetActivePage(TTabSheet* page)
{
    static_cast<QTabWidget*>(Widget())->setCurrentWidget(page->Widget());
}

TTabSheet* TPageControl::ActivePage() const
{
    const int index = TabIndex();
    return index < 0 ? nullptr : pages_.at(static_cast<std::size_t>(index));
}

TTabSheet::TTabSheet(TPageControl* pageControl)
    : TWinControl(pageControl, pageControl, new QWidget), pageControl_(pageControl)
{
    SetTabStop(false);
    Widget()->setFocusPolicy(Qt::NoFocus);
    static_cast<QTabWidget*>(pageControl->Widget())->addTab(Widget(), QString());
    pageControl->pages_.push_back(this);
}

TTabSheet::~TTabSheet()
{
    auto& pages = pageControl_->pages_;
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

void TTabSheet::SetCaption(const std::string& caption)
{
    auto* tabs = static_cast<QTabWidget*>(pageControl_->Widget());
    tabs->setTabText(tabs->indexOf(Widget()), ToQString(caption));
}

std::string TTabSheet::Caption() const
{
    auto* tabs = static_cast<QTabWidget*>(pageControl_->Widget());
    return FromQString(tabs->tabText(tabs->indexOf(Widget())));
}

namespace {

class StatusBarWidget : public QWidget {
public:
    using QWidget::QWidget;
    TStatusBar* bar = nullptr;

    QRect TextRect(int index) const
    {
        const QRect panel(bar->PanelLeft(index), 0, bar->PanelRight(index) - bar->PanelLeft(index), height());
        return panel.adjusted(3, 3, -4, 0);
    }
    // What a panel shows: its text, ended with "…" where it does not fit.
    QString Shown(int index) const
    {
        return fontMetrics().elidedText(ToQString(bar->Panels(index).Text), Qt::ElideRight,
                                        std::max(0, TextRect(index).width()));
    }
    // A text cut on screen is there whole in the tooltip, and in the bar's
    // description for a screen reader; nothing while every text fits.
    void ShowCutTextsWhole()
    {
        if (!bar)
            return;  // the widget's font is set before its bar is known
        QStringList whole;
        for (int i = 0; i < bar->PanelCount(); ++i)
            if (const QString text = ToQString(bar->Panels(i).Text); Shown(i) != text)
                whole.append(text);
        const QString joined = whole.join(QLatin1Char('\n'));
        if (toolTip() != joined)
            setToolTip(joined);
        if (accessibleDescription() != joined)
            setAccessibleDescription(joined);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        for (int i = 0; i < bar->PanelCount(); ++i) {
            const QRect panel(bar->PanelLeft(i), 0, bar->PanelRight(i) - bar->PanelLeft(i), height());
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(panel.left(), panel.top() + 2, panel.right() - 2, panel.top() + 2);
            painter.drawLine(panel.left(), panel.top() + 2, panel.left(), panel.bottom());
            painter.setPen(palette().color(QPalette::Light));
            painter.drawLine(panel.right() - 2, panel.top() + 2, panel.right() - 2, panel.bottom());
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(TextRect(i), Qt::AlignLeft | Qt::AlignVCenter, Shown(i));
        }
    }
    void resizeEvent(QResizeEvent*) override { ShowCutTextsWhole(); }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            ShowCutTextsWhole();
        QWidget::changeEvent(event);
    }
};

// One panel as assistive technology reads it: its text as its name.
class StatusPanelAccessible : public AccessiblePart {
public:
    StatusPanelAccessible(StatusBarWidget* widget, int index) : AccessiblePart(widget), widget_(widget), index_(index) {}

    bool isValid() const override { return index_ < widget_->bar->PanelCount(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !widget_->isVisible();
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? ToQString(widget_->bar->Panels(index_).Text) : QString();
    }
    QRect rect() const override
    {
        const TStatusBar* bar = widget_->bar;
        const QRect local(bar->PanelLeft(index_), 0, bar->PanelRight(index_) - bar->PanelLeft(index_), widget_->height());
        return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
    }
    int Index() const { return index_; }

private:
    StatusBarWidget* widget_;
    int index_;
};

// The bar, with one child a panel.
class StatusBarAccessible : public QAccessibleWidget {
public:
    explicit StatusBarAccessible(StatusBarWidget* widget) : QAccessibleWidget(widget, QAccessible::StatusBar) {}
    ~StatusBarAccessible() override
    {
        for (const QAccessible::Id id : panels_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Bar()->PanelCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        while (panels_.size() <= static_cast<std::size_t>(index))
            panels_.push_back(QAccessible::registerAccessibleInterface(
                new StatusPanelAccessible(static_cast<StatusBarWidget*>(widget()), static_cast<int>(panels_.size()))));
        return QAccessible::accessibleInterface(panels_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* panel = dynamic_cast<const StatusPanelAccessible*>(child);
        return panel && panel->parent() == this ? panel->Index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (local.x() >= Bar()->PanelLeft(i) && local.x() < Bar()->PanelRight(i) && widget()->rect().contains(local))
                return child(i);
        return nullptr;
    }

private:
    const TStatusBar* Bar() const { return static_cast<StatusBarWidget*>(widget())->bar; }
    mutable std::vector<QAccessible::Id> panels_;
};

QAccessibleInterface* StatusBarFactory(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<StatusBarWidget*>(object))
        return new StatusBarAccessible(widget);
    return nullptr;
}

}  // namespace

TStatusBar::TStatusBar(TWinControl* parent) : TControl(parent, parent, new StatusBarWidget(parent->ClientWidget()))
{
    static const bool accessible = (QAccessible::installFactory(&StatusBarFactory), true);
    (void)accessible;
    static_cast<StatusBarWidget*>(Widget())->bar = this;
    SetTabStop(false);
    Widget()->setFocusPolicy(Qt::NoFocus);  // not even by a click
}

TStatusBar::~TStatusBar()
{
    if (Application)
        Application->RemoveHintListener(this);
}

TStatusPanel& TStatusBar::AddPanel(const std::string& text, int width)
{
    panels_.push_back(TStatusPanel{text, width});
    static_cast<StatusBarWidget*>(Widget())->ShowCutTextsWhole();
    Widget()->update();
    return panels_.back();
}

void TStatusBar::SetPanelText(int index, const std::string& text)
{
    std::string& panelText = panels_.at(static_cast<std::size_t>(index)).Text;
    if (panelText == text)
        return;
    panelText = text;
    static_cast<StatusBarWidget*>(Widget())->ShowCutTextsWhole();
    Widget()->update();
    // A screen reader hears the new text (the hint, in the first panel).
    if (QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(Widget())->child(index)) {
        QAccessibleEvent changed(panel, QAccessible::NameChanged);
        Announce(changed);
    }
}

int TStatusBar::PanelLeft(int index) const
{
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += panels_.at(static_cast<std::size_t>(i)).Width;
    return left;
}

int TStatusBar::PanelRight(int index) const
{
    if (index == PanelCount() - 1)
        return std::max(PanelLeft(index), Width());
    return PanelLeft(index) + panels_.at(static_cast<std::size_t>(index)).Width;
}

void TStatusBar::SetAutoHint(bool autoHint)
{
    autoHint_ = autoHint;
    Application->RemoveHintListener(this);
    if (autoHint_)
        Application->AddHintListener(this, [this](const std::string& hint) {
            if (simplePanel_ || panels_.empty())
                return;
            SetPanelText(0, hint);
        });
}
