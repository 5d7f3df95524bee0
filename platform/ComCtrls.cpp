// Pages, status bar and tree view on Qt widgets.
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/QtBridge.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <algorithm>

TPageControl::TPageControl(TWinControl* parent) : TWinControl(parent, parent, new QTabWidget(parent->ClientWidget())) {}

TPageControl::~TPageControl()
{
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

int TTabSheet::PageIndex() const
{
    return static_cast<QTabWidget*>(pageControl_->Widget())->indexOf(Widget());
}

namespace {

class StatusBarWidget : public QWidget {
public:
    using QWidget::QWidget;
    TStatusBar* bar = nullptr;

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
            painter.drawText(panel.adjusted(3, 3, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             ToQString(bar->Panels(i).Text));
        }
    }
};

}  // namespace

TStatusBar::TStatusBar(TWinControl* parent) : TControl(parent, parent, new StatusBarWidget(parent->ClientWidget()))
{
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
    Widget()->update();
    return panels_.back();
}

void TStatusBar::SetPanelText(int index, const std::string& text)
{
    panels_.at(static_cast<std::size_t>(index)).Text = text;
    Widget()->update();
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

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent, std::string text)
    : owner_(owner), parent_(parent), text_(std::move(text)), level_(parent ? parent->level_ + 1 : 0)
{
}

void TTreeNode::Expand(bool recurse)
{
    expanded_ = true;
    if (recurse) {
        std::vector<TTreeNode*> pending(children_.begin(), children_.end());
        while (!pending.empty()) {
            TTreeNode* node = pending.back();
            pending.pop_back();
            node->expanded_ = true;
            pending.insert(pending.end(), node->children_.begin(), node->children_.end());
        }
    }
    owner_->Changed();
}

void TTreeNode::Collapse()
{
    expanded_ = false;
    owner_->Changed();
}

void TTreeNodes::Clear()
{
    view_->selected_ = nullptr;
    topLevel_.clear();
    nodes_.clear();
    Changed();
}

TTreeNode* TTreeNodes::Add(TTreeNode*, const std::string& text)
{
    nodes_.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(this, nullptr, text)));
    topLevel_.push_back(nodes_.back().get());
    Changed();
    return nodes_.back().get();
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text)
{
    if (!parent)
        return Add(nullptr, text);
    nodes_.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(this, parent, text)));
    parent->children_.push_back(nodes_.back().get());
    Changed();
    return nodes_.back().get();
}

std::vector<TTreeNode*> TTreeNodes::PreOrder() const
{
    std::vector<TTreeNode*> order;
    order.reserve(nodes_.size());
    std::vector<TTreeNode*> pending(topLevel_.rbegin(), topLevel_.rend());
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        order.push_back(node);
        pending.insert(pending.end(), node->children_.rbegin(), node->children_.rend());
    }
    return order;
}

void TTreeNodes::BeginUpdate()
{
    ++updateCount_;
}

void TTreeNodes::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0)
        Changed();
}

void TTreeNodes::Changed()
{
    if (updateCount_ == 0)
        view_->Relayout();
}

namespace {

constexpr int kExpanderSize = 9;

}  // namespace

class TreeViewWidget : public QAbstractScrollArea {
public:
    TreeViewWidget(QWidget* parent, TTreeView* view) : QAbstractScrollArea(parent), view_(view)
    {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setBackgroundRole(QPalette::Base);
        viewport()->setAutoFillBackground(true);
    }

    int RowHeight() const { return fontMetrics().height() + 2; }

    void UpdateScrollBars()
    {
        const int rows = static_cast<int>(view_->rows_.size());
        const long long height = static_cast<long long>(rows) * RowHeight();
        verticalScrollBar()->setRange(0, static_cast<int>(std::max<long long>(0, height - viewport()->height())));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(RowHeight());
        horizontalScrollBar()->setRange(0, std::max(0, view_->contentWidth_ - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        viewport()->update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        UpdateScrollBars();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        const int rowHeight = RowHeight();
        const int top = verticalScrollBar()->value();
        const int left = horizontalScrollBar()->value();
        const auto& rows = view_->rows_;
        const std::size_t first = static_cast<std::size_t>(top / rowHeight);
        const std::size_t last = std::min(rows.size(), static_cast<std::size_t>((top + viewport()->height()) / rowHeight + 1));
        for (std::size_t r = first; r < last; ++r) {
            const TTreeNode* node = rows[r];
            const int y = static_cast<int>(r) * rowHeight - top;
            const long long indentX = static_cast<long long>(node->Level()) * view_->indent_ - left;
            if (indentX > viewport()->width())
                continue;
            const int x = static_cast<int>(indentX);
            if (node->Count() > 0) {
                const QRect box(x + 4, y + (rowHeight - kExpanderSize) / 2, kExpanderSize - 1, kExpanderSize - 1);
                painter.setPen(palette().color(QPalette::Mid));
                painter.drawRect(box);
                painter.setPen(palette().color(QPalette::Text));
                painter.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
                if (!node->Expanded())
                    painter.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
            }
            const QRect textRect(x + view_->indent_, y, viewport()->width() - x, rowHeight);
            const QString text = ToQString(node->Text());
            if (node == view_->selected_) {
                const int width = fontMetrics().horizontalAdvance(text) + 4;
                painter.fillRect(QRect(textRect.left() - 2, y, width, rowHeight),
                                 palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
                painter.setPen(palette().color(QPalette::HighlightedText));
            } else {
                painter.setPen(palette().color(QPalette::Text));
            }
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        TTreeNode* node = NodeAt(event->position().toPoint().y());
        if (!node)
            return;
        const int x = event->position().toPoint().x() + horizontalScrollBar()->value();
        const int boxLeft = node->Level() * view_->indent_;
        if (node->Count() > 0 && x >= boxLeft && x < boxLeft + view_->indent_)
            Toggle(node);
        view_->SetSelected(node);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (TTreeNode* node = NodeAt(event->position().toPoint().y()); node && node->Count() > 0)
            Toggle(node);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const auto& rows = view_->rows_;
        TTreeNode* node = view_->selected_;
        const auto at = node ? std::find(rows.begin(), rows.end(), node) : rows.end();
        switch (event->key()) {
        case Qt::Key_Down:
            if (at != rows.end() && at + 1 != rows.end())
                view_->SetSelected(*(at + 1));
            else if (!node && !rows.empty())
                view_->SetSelected(rows.front());
            break;
        case Qt::Key_Up:
            if (at != rows.end() && at != rows.begin())
                view_->SetSelected(*(at - 1));
            break;
        case Qt::Key_Right:
        case Qt::Key_Plus:
            if (node && node->Count() > 0 && !node->Expanded())
                node->Expand(false);
            break;
        case Qt::Key_Left:
        case Qt::Key_Minus:
            if (node && node->Expanded() && node->Count() > 0)
                node->Collapse();
            else if (node && node->Parent() && event->key() == Qt::Key_Left)
                view_->SetSelected(node->Parent());
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
        }
    }

private:
    TTreeNode* NodeAt(int y) const
    {
        const long long row = (static_cast<long long>(y) + verticalScrollBar()->value()) / RowHeight();
        return row >= 0 && row < static_cast<long long>(view_->rows_.size()) ? view_->rows_[static_cast<std::size_t>(row)]
                                                                            : nullptr;
    }
    static void Toggle(TTreeNode* node)
    {
        if (node->Expanded())
            node->Collapse();
        else
            node->Expand(false);
    }

    TTreeView* view_;
};

TTreeView::TTreeView(TWinControl* parent)
    : TControl(parent, parent, new TreeViewWidget(parent->ClientWidget(), this)),
      items_(std::make_unique<TTreeNodes>(this))
{
}

TTreeView::~TTreeView() = default;

void TTreeView::SetIndent(int pixels)
{
    indent_ = pixels;
    Relayout();
}

void TTreeView::FullExpand()
{
    for (const auto& node : items_->nodes_)
        node->expanded_ = true;
    Relayout();
}

void TTreeView::SetSelected(TTreeNode* node)
{
    selected_ = node;
    auto* widget = static_cast<TreeViewWidget*>(Widget());
    if (node) {
        const auto at = std::find(rows_.begin(), rows_.end(), node);
        if (at != rows_.end()) {
            const int rowHeight = widget->RowHeight();
            const int y = static_cast<int>(at - rows_.begin()) * rowHeight;
            QScrollBar* bar = widget->verticalScrollBar();
            if (y < bar->value())
                bar->setValue(y);
            else if (y + rowHeight > bar->value() + widget->viewport()->height())
                bar->setValue(y + rowHeight - widget->viewport()->height());
        }
    }
    widget->viewport()->update();
}

// The rows are the nodes whose ancestors are all open, in pre-order.
void TTreeView::Relayout()
{
    rows_.clear();
    contentWidth_ = 0;
    auto* widget = static_cast<TreeViewWidget*>(Widget());
    const QFontMetrics metrics = widget->fontMetrics();
    const auto& top = items_->topLevel_;
    std::vector<TTreeNode*> pending(top.rbegin(), top.rend());
    while (!pending.empty()) {
        TTreeNode* node = pending.back();
        pending.pop_back();
        rows_.push_back(node);
        const long long right = static_cast<long long>(node->Level() + 1) * indent_ +
                                metrics.horizontalAdvance(ToQString(node->Text())) + 4;
        contentWidth_ = static_cast<int>(std::min<long long>(std::max<long long>(contentWidth_, right), 1 << 30));
        if (node->Expanded())
            pending.insert(pending.end(), node->children_.rbegin(), node->children_.rend());
    }
    widget->UpdateScrollBars();
}
