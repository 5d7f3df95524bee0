// A form's tab chain: Tab and Shift+Tab through its controls in tab order.
#include "platform/forms/Forms.h"

#include <QWidget>
#include <algorithm>

namespace {

// The controls of a container in tab order, containers followed by what
// they hold, flattened into one list for the whole window. A control whose
// widget takes no focus at all is left out.
void CollectTabChain(TWinControl* container, std::vector<TControl*>& chain)
{
    std::vector<TControl*> children;
    for (int i = 0; i < container->ControlCount(); ++i)
        children.push_back(container->Controls(i));
    std::stable_sort(children.begin(), children.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* child : children) {
        QWidget* focus = child->FocusWidget();
        if (focus && focus->focusPolicy() != Qt::NoFocus)
            chain.push_back(child);
        if (auto* inner = dynamic_cast<TWinControl*>(child))
            CollectTabChain(inner, chain);
    }
}

}  // namespace

std::vector<TControl*> TForm::TabChain()
{
    std::vector<TControl*> chain;
    CollectTabChain(this, chain);
    return chain;
}

// Qt's own focus chain is kept in the same order for what Qt does with it
// (the focus after a page change). Tab itself does not follow it: Qt keeps
// the proxied children of compound widgets (a memo's viewport) in that chain
// and takes them going backwards but not forwards, so SelectNext walks the
// controls instead. A widget not yet placed in this window (a page before
// its tab exists) is left out, or Qt refuses the link with a warning.
void TForm::UpdateTabChain()
{
    std::vector<QWidget*> widgets;
    for (TControl* control : TabChain())
        if (control->FocusWidget()->window() == Widget())
            widgets.push_back(control->FocusWidget());
    for (std::size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

bool TForm::SelectNext(bool forward)
{
    const std::vector<TControl*> chain = TabChain();
    if (chain.empty())
        return false;
    // A control Tab visits: shown, enabled, and taking the focus by Tab (a
    // radio button that is not checked takes it only by a click).
    auto visits = [this](TControl* control) {
        const QWidget* focus = control->FocusWidget();
        return focus->isVisibleTo(Widget()) && focus->isEnabled() && (focus->focusPolicy() & Qt::TabFocus);
    };
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(chain.size());
    const TControl* current = TControl::FromWidget(Widget()->focusWidget());
    const auto found = std::find(chain.begin(), chain.end(), current);
    // From outside the chain, Tab starts at its first control and Shift+Tab at its last.
    std::ptrdiff_t index = found != chain.end() ? found - chain.begin() : (forward ? count - 1 : 0);
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = (index + (forward ? 1 : count - 1)) % count;
        TControl* next = chain[static_cast<std::size_t>(index)];
        if (!visits(next))
            continue;
        // Alone in its window, a control keeps the focus and the key, as in Qt:
        // a memo there takes the Tab as a character.
        if (next == current)
            return false;
        next->FocusWidget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}
