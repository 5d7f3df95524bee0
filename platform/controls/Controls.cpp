// Components, controls, alignment and event dispatch.
#include "platform/controls/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/private/QtBridge.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {

// An installed sans face for the class library's "MS Sans Serif", with the width
// that brings it to that face's narrow letters: Liberation Sans has Arial's
// metrics, about 5% wider, so at 95% "Nombre de carbones" takes 97 pixels at
// a height of 11 where the class library takes 99, and every caption fits the
// control the window was designed with.
struct SansFace {
    QString family;
    int stretch;
};

const SansFace& InstalledSansFace()
{
    static const SansFace face = [] {
        const QStringList families = QFontDatabase::families();
        const SansFace candidates[] = {{QStringLiteral("Liberation Sans"), 95},
                                       {QStringLiteral("Arial"), 95},
                                       {QStringLiteral("DejaVu Sans"), 86}};
        for (const SansFace& candidate : candidates)
            if (families.contains(candidate.family))
                return candidate;
        return SansFace{QStringLiteral("Sans Serif"), 90};
    }();
    return face;
}

}  // namespace

QFont ToQFont(const TFont& font)
{
    QString family = ToQString(font.Name);
    int stretch = QFont::Unstretched;
    if (family == QLatin1String("MS Sans Serif") || !QFontDatabase::families().contains(family)) {
        family = InstalledSansFace().family;
        stretch = InstalledSansFace().stretch;
    }
    QFont result(family);
    result.setPixelSize(font.Height < 0 ? -font.Height : std::max(1, font.Height * 3 / 4));
    result.setStretch(stretch);
    return result;
}

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::DestroyComponents()
{
    while (!components_.empty())
        delete components_.back();  // unregisters itself
}

namespace {
const char* const kControlProperty = "verzaneur.control";
}

struct TControl::WidgetLink {
    QPointer<QWidget> widget;
};

TControl::TControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TComponent(owner), parent_(parent), widget_(std::make_unique<WidgetLink>(WidgetLink{widget}))
{
    widget->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    if (parent_) {
        parent_->InsertControl(this);
        tabOrder_ = parent_->ControlCount() - 1;
        font_ = parent_->Font();
        widget->setFont(ToQFont(font_));
        // A child made after its window is on screen has to be shown itself;
        // one made before shows with the window.
        if (widget->parentWidget() && widget->parentWidget()->isVisible())
            widget->show();
    } else {
        visible_ = false;
    }
}

TControl::~TControl()
{
    // Children go first, while the widgets they live in still exist.
    DestroyComponents();
    if (parent_)
        parent_->RemoveControl(this);
    // Deleting a child widget takes it out of the Qt parent that owned it;
    // a widget that went with its parent's is not touched again.
    delete widget_->widget.data();
}

QWidget* TControl::Widget() const { return widget_->widget.data(); }

TControl* TControl::FromWidget(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QVariant value = widget->property(kControlProperty);
        if (value.isValid())
            return reinterpret_cast<TControl*>(value.value<quintptr>());
    }
    return nullptr;
}

int TControl::Left() const { return Widget()->x(); }
int TControl::Top() const { return Widget()->y(); }
int TControl::Width() const { return Widget()->width(); }
int TControl::Height() const { return Widget()->height(); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    Widget()->setGeometry(left, top, std::max(0, width), std::max(0, height));
    BoundsChanged();
    KeepAnchorDistances();
    if (parent_ && align_ != TAlign::alNone && visible_)
        parent_->AlignControls();
}

void TControl::SetAlign(TAlign align)
{
    align_ = align;
    if (parent_)
        parent_->AlignControls();
}

void TControl::SetAlignMargins(const TMargins& margins)
{
    margins_ = margins;
    if (parent_ && align_ != TAlign::alNone)
        parent_->AlignControls();
}

void TControl::SetAnchors(TAnchors anchors)
{
    anchors_ = anchors;
    KeepAnchorDistances();
}

void TControl::KeepAnchorDistances()
{
    if (!parent_)
        return;
    const QWidget* client = parent_->ClientWidget();
    rightDistance_ = client->width() - (Left() + Width());
    bottomDistance_ = client->height() - (Top() + Height());
}

void TControl::SetVisible(bool visible)
{
    // A window is always told: the user may have closed it meanwhile.
    if (visible_ == visible && parent_)
        return;
    visible_ = visible;
    Widget()->setVisible(visible);
    VisibilityChanged();
    if (parent_ && align_ != TAlign::alNone)
        parent_->AlignControls();
}

void TControl::SetHint(const std::string& hint)
{
    hint_ = hint;
    if (description_.empty())
        Widget()->setAccessibleDescription(ToQString(hint_));
}

void TControl::SetAccessibleName(const std::string& name)
{
    Widget()->setAccessibleName(ToQString(name));
}

void TControl::SetAccessibleDescription(const std::string& description)
{
    description_ = description;
    Widget()->setAccessibleDescription(ToQString(description_.empty() ? hint_ : description_));
}

void TControl::SetTabOrder(int order)
{
    tabOrder_ = order;
    if (TForm* form = parent_ ? parent_->ParentForm() : nullptr)
        form->UpdateTabChain();
}

void TControl::SetTabStop(bool tabStop)
{
    if (QWidget* focus = FocusWidget())
        focus->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    if (TForm* form = parent_ ? parent_->ParentForm() : nullptr)
        form->UpdateTabChain();
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    Widget()->setFont(ToQFont(font_));
    BoundsChanged();
}

void TControl::SetCursor(TCursor cursor)
{
    if (cursor == crHSplit)
        Widget()->setCursor(Qt::SplitHCursor);
    else
        Widget()->unsetCursor();
}

// Re-aligns a container's children whenever the container is resized.
class ClientResizeWatcher : public QObject {
public:
    explicit ClientResizeWatcher(TWinControl* owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            owner_->AlignControls();
        return QObject::eventFilter(watched, event);
    }

private:
    TWinControl* owner_;
};

TWinControl::TWinControl(TComponent* owner, TWinControl* parent, QWidget* widget)
    : TControl(owner, parent, widget), resizeWatcher_(std::make_unique<ClientResizeWatcher>(this))
{
    widget->installEventFilter(resizeWatcher_.get());
}

TWinControl::~TWinControl()
{
    DestroyComponents();
    if (QWidget* widget = Widget())
        widget->removeEventFilter(resizeWatcher_.get());
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
}

void TWinControl::RemoveControl(TControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

int TWinControl::ClientWidth() const { return ClientWidget()->width(); }
int TWinControl::ClientHeight() const { return ClientWidget()->height(); }

TForm* TWinControl::ParentForm()
{
    TWinControl* control = this;
    while (control->Parent())
        control = control->Parent();
    return dynamic_cast<TForm*>(control);
}

void TWinControl::AlignControls()
{
    QWidget* client = ClientWidget();
    int left = 0;
    int top = 0;
    int right = client->width();
    int bottom = client->height();

    // Within one side the control nearest that edge goes first; equal
    // distances keep the order in which the controls were created.
    auto aligned = [this](TAlign align, auto nearerFirst) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Align() == align && c->Visible())
                list.push_back(c);
        std::stable_sort(list.begin(), list.end(), nearerFirst);
        return list;
    };
    auto place = [](TControl* c, int l, int t, int w, int h) {
        c->Widget()->setGeometry(l, t, std::max(0, w), std::max(0, h));
        c->BoundsChanged();
    };

    for (TControl* c : aligned(TAlign::alTop, [](TControl* a, TControl* b) { return a->Top() < b->Top(); })) {
        const TMargins& m = c->AlignMargins();
        place(c, left + m.Left, top + m.Top, right - left - m.Left - m.Right, c->Height());
        top += m.Top + c->Height() + m.Bottom;
    }
    for (TControl* c : aligned(TAlign::alBottom, [](TControl* a, TControl* b) {
             return a->Top() + a->Height() > b->Top() + b->Height();
         })) {
        const TMargins& m = c->AlignMargins();
        place(c, left + m.Left, bottom - m.Bottom - c->Height(), right - left - m.Left - m.Right, c->Height());
        bottom -= m.Top + c->Height() + m.Bottom;
    }
    for (TControl* c : aligned(TAlign::alLeft, [](TControl* a, TControl* b) { return a->Left() < b->Left(); })) {
        const TMargins& m = c->AlignMargins();
        place(c, left + m.Left, top + m.Top, c->Width(), bottom - top - m.Top - m.Bottom);
        left += m.Left + c->Width() + m.Right;
    }
    for (TControl* c : aligned(TAlign::alRight, [](TControl* a, TControl* b) {
             return a->Left() + a->Width() > b->Left() + b->Width();
         })) {
        const TMargins& m = c->AlignMargins();
        place(c, right - m.Right - c->Width(), top + m.Top, c->Width(), bottom - top - m.Top - m.Bottom);
        right -= m.Left + c->Width() + m.Right;
    }
    for (TControl* c : aligned(TAlign::alClient, [](TControl*, TControl*) { return false; })) {
        const TMargins& m = c->AlignMargins();
        place(c, left + m.Left, top + m.Top, right - left - m.Left - m.Right, bottom - top - m.Top - m.Bottom);
    }

    // The anchors are to the parent's edges, whatever is aligned on them.
    // Along each axis the far edge follows the parent's, and the near one
    // stays where it is when anchored as well: the control stretches.
    auto follow = [](bool far, bool near, int farEdge, int& start, int& size) {
        if (far && near)
            size = farEdge - start;
        else if (far)
            start = farEdge - size;
    };
    for (TControl* c : controls_) {
        const TAnchors anchors = c->Anchors();
        if (c->Align() != TAlign::alNone || !(anchors & (akRight | akBottom)))
            continue;
        int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        follow(anchors & akRight, anchors & akLeft, client->width() - c->rightDistance_, l, w);
        follow(anchors & akBottom, anchors & akTop, client->height() - c->bottomDistance_, t, h);
        place(c, l, t, w, h);
    }
}
