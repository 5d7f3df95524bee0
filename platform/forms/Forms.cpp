// Forms, the application object, message boxes and the exception display.
#include "platform/forms/Forms.h"
#include "platform/private/QtBridge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QSemaphore>
#include <QShowEvent>
#include <QThreadPool>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

TApplication* Application = nullptr;

void DispatchEvent(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (const Exception& e) {
        Application->ShowException(&e);
    } catch (const std::bad_alloc&) {
        const EOutOfMemory e;
        Application->ShowException(&e);
    } catch (const std::exception& e) {
        const Exception wrapped(e.what());
        Application->ShowException(&wrapped);
    } catch (...) {
        const Exception wrapped("");
        Application->ShowException(&wrapped);
    }
}

namespace {

// The frame the window system put around a top-level window when it was last
// seen shown: a hidden window has none to measure. A window never shown yet
// wears the frame last seen on one that was neither maximised nor full
// screen, as all of the program's windows wear the same.
const char* const kFrameProperty = "verzaneur.frame";
QMargins g_normalFrame;

QMargins FrameMargins(QWidget* window)
{
    if (window->isVisible()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        const QMargins seen(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                            frame.bottom() - client.bottom());
        if (!seen.isNull()) {
            window->setProperty(kFrameProperty, QVariant::fromValue(seen));
            if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                g_normalFrame = seen;
        }
    }
    const QVariant own = window->property(kFrameProperty);
    return own.isValid() ? own.value<QMargins>() : g_normalFrame;
}

class FormWidget : public QWidget {
public:
    TForm* form = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        form->PaintOn(painter);
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!event->spontaneous())
            form->FireShow();
    }
    // The window system moves a window when it puts its frame around it:
    // the frame is measured then, before the user can maximise the window.
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        FrameMargins(this);
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (!event->spontaneous())
            form->FireHide();
    }
    void closeEvent(QCloseEvent* event) override
    {
        QWidget::closeEvent(event);
        if (Application && Application->MainForm == form)
            Application->Terminate();
        else
            form->FireClose();
    }
    // Every Tab and Shift+Tab of the window's controls ends here.
    bool focusNextPrevChild(bool next) override { return form->SelectNext(next); }
};

// Assistive technology sees each form as a window, a frame named by its
// caption; Qt would present a plain widget as a nameless filler.
QAccessibleInterface* FormAccessible(const QString&, QObject* object)
{
    if (auto* widget = dynamic_cast<FormWidget*>(object))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner, nullptr, new FormWidget)
{
    static_cast<FormWidget*>(Widget())->form = this;
    Widget()->setFont(ToQFont(Font()));
    SetColor(clBtnFace);
}

TForm::~TForm()
{
    DestroyComponents();
    if (Application && Application->MainForm == this)
        Application->MainForm = nullptr;
}

void TForm::SetCaption(const std::string& caption)
{
    Widget()->setWindowTitle(ToQString(caption));
}

std::string TForm::Caption() const
{
    return FromQString(Widget()->windowTitle());
}

namespace {

TRect ToTRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Qt makes a window in its screen's device pixels, rounding the place and
// size it is given, and takes the rounded ones back as the window's own once
// the window system has them. On a screen scaled below 1 a length between two
// device pixels then moves or grows by a pixel some time after the first show,
// and the window comes back from hiding other than it was. So a window's
// place and size are rounded as the screen will round them before they are
// applied: the window shows as it was asked to, and again after a hide.
// Above a scale of 1 every length survives the round trip unchanged.
int ShowableLength(int length, qreal ratio)
{
    return qRound(qRound(length * ratio) * (1 / ratio));
}

// Places are rounded from the screen's top-left corner, which Qt keeps at
// the same point in both kinds of pixels.
QPoint ShowablePlace(const QWidget* window, QPoint place)
{
    const qreal ratio = window->devicePixelRatioF();
    const QPoint origin = window->screen() ? window->screen()->geometry().topLeft() : QPoint();
    const QPoint offset = place - origin;
    return origin + QPoint(ShowableLength(offset.x(), ratio), ShowableLength(offset.y(), ratio));
}

}  // namespace

void TForm::SetDesignBounds(int left, int top, int width, int height)
{
    Widget()->move(ShowablePlace(Widget(), QPoint(left, top)));
    SetClientSize(width - 8, height - 27);
}

// The client area is placed, not the frame: a window system puts a hidden
// window's frame back at a place of its own choosing (often offset by its
// caption's height) when the position is given for the frame.
void TForm::SetPosition(int left, int top)
{
    const QMargins margins = FrameMargins(Widget());
    const QPoint place = ShowablePlace(Widget(), QPoint(left + margins.left(), top + margins.top()));
    Widget()->setGeometry(QRect(place, Widget()->size()));
}

TRect TForm::BoundsRect() const
{
    return ToTRect(Widget()->geometry().marginsAdded(FrameMargins(Widget())));
}

TRect WorkAreaAt(const TRect& rect)
{
    const QPoint centre((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);
    QScreen* nearest = QGuiApplication::primaryScreen();
    long long nearestDistance = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        const long long dx = std::max({area.left() - centre.x(), 0, centre.x() - area.right()});
        const long long dy = std::max({area.top() - centre.y(), 0, centre.y() - area.bottom()});
        const long long distance = dx * dx + dy * dy;
        if (nearestDistance < 0 || distance < nearestDistance) {
            nearest = screen;
            nearestDistance = distance;
        }
    }
    return nearest ? ToTRect(nearest->availableGeometry()) : TRect{};
}

void TForm::SetClientSize(int width, int height)
{
    const qreal ratio = Widget()->devicePixelRatioF();
    Widget()->resize(ShowableLength(width, ratio), ShowableLength(height, ratio));
}

void TForm::SetColor(TColor color)
{
    color_ = color;
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    Widget()->setPalette(palette);
    Widget()->setAutoFillBackground(true);
}

void TForm::Invalidate()
{
    Widget()->update();
}

void TForm::ShowNoActivate()
{
    Widget()->setAttribute(Qt::WA_ShowWithoutActivating);
    SetVisible(true);
}

bool TForm::Showing() const
{
    return Widget()->isVisible();
}

void TForm::PaintOn(QPainter& painter)
{
    painter.fillRect(Widget()->rect(), ToQColor(color_));
    canvas_.Font = Font();
    canvas_.BrushColor = color_;
    canvas_.BeginPaint(&painter);
    DispatchEvent(OnPaint, this);
    canvas_.EndPaint();
}

void TForm::FireShow()
{
    UpdateTabChain();
    DispatchEvent(OnShow, this);
}

void TForm::FireHide()
{
    DispatchEvent(OnHide, this);
}

void TForm::FireClose()
{
    DispatchEvent(OnClose, this);
}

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

// Follows the mouse and sets the application's hint to that of the control
// under it, or of its nearest parent with one.
class HintTracker : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Enter || type == QEvent::MouseMove) && watched->isWidgetType()) {
            std::string hint;
            for (TControl* c = TControl::FromWidget(static_cast<QWidget*>(watched)); c; c = c->Parent())
                if (!c->Hint().empty()) {
                    hint = c->Hint();
                    break;
                }
            if (Application)
                Application->SetHint(hint);
        }
        return QObject::eventFilter(watched, event);
    }
};

namespace {

int ModalMessageBox(const MessageBoxRecord& box)
{
    const std::unique_ptr<QWidget> dialog = CreateMessageBoxWindow(box);
    static_cast<QMessageBox*>(dialog.get())->exec();
    return IDOK;
}

bool g_showQtMessages = true;

void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_showQtMessages)
        qt_message_output(type, context, message);
}

}  // namespace

std::unique_ptr<QWidget> CreateMessageBoxWindow(const MessageBoxRecord& box)
{
    auto dialog = std::make_unique<QMessageBox>((box.Flags & MB_ICONERROR) ? QMessageBox::Critical : QMessageBox::NoIcon,
                                   ToQString(box.Caption), ToQString(box.Text), QMessageBox::Ok,
                                   QApplication::activeWindow());
    dialog->setWindowModality(Qt::ApplicationModal);
    // A message box sizes itself to its text alone, and a window manager then
    // elides a longer caption. A spacer as wide as the caption in a bold title
    // font, with room for the frame's icon and buttons, keeps it whole.
    QFont titleFont = dialog->font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int captionRoom = metrics.horizontalAdvance(dialog->windowTitle()) + kCaptionFrameReserve * metrics.height();
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addItem(new QSpacerItem(captionRoom, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return dialog;
}

std::string TitleFromExecutable(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

TApplication::TApplication() : TComponent(nullptr), sink_(ModalMessageBox)
{
    Application = this;
}

TApplication::~TApplication()
{
    DestroyComponents();
    if (qtApp_)
        qtApp_->removeEventFilter(hintTracker_.get());
    qtApp_.reset();
    if (Application == this)
        Application = nullptr;
}

namespace {

// Qt's raster engine splits a large fill across the global thread pool and
// waits for every part; a pool thread that cannot be created (the address
// space used up under a memory limit) would leave that wait for ever. So the
// pool's threads are made now, while there is room, and kept for the whole run.
void KeepPaintThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int threads = pool->maxThreadCount();
    struct Gate {
        QSemaphore started;
        QSemaphore release;
    };
    // Every task holds its thread until all have started, so each runs on a
    // thread of its own; the last task out lets the gate go.
    const auto gate = std::make_shared<Gate>();
    for (int i = 0; i < threads; ++i)
        pool->start([gate] {
            gate->started.release();
            gate->release.acquire();
        });
    gate->started.acquire(threads);
    gate->release.release(threads);
}

}  // namespace

void TApplication::Initialize(int& argc, char** argv, bool headless)
{
    if (argc > 0 && argv[0])
        Title = TitleFromExecutable(argv[0]);
    if (headless) {
        // The offscreen platform may come with options (a screen's size).
        if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        g_showQtMessages = std::getenv("VERZANEUR_QT_MESSAGES") != nullptr;
        qInstallMessageHandler(FilterQtMessages);
    }
    qtApp_ = std::make_unique<QApplication>(argc, argv);
    KeepPaintThreads();
    QAccessible::installFactory(FormAccessible);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    hintTracker_ = std::make_unique<HintTracker>();
    qtApp_->installEventFilter(hintTracker_.get());
}

void TApplication::ShowMainForm()
{
    if (MainForm)
        MainForm->SetVisible(true);
}

void TApplication::Run()
{
    ShowMainForm();
    if (qtApp_)
        qtApp_->exec();
}

void TApplication::ProcessMessages()
{
    QApplication::processEvents();
}

void TApplication::Terminate()
{
    QApplication::quit();
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    return sink_ ? sink_(MessageBoxRecord{text, caption, flags}) : IDOK;
}

void TApplication::ShowException(const Exception* e)
{
    std::string text = e->Message();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    MessageBox(text, Title, MB_OK | MB_ICONERROR);
}

MessageBoxSink TApplication::SetMessageBoxSink(MessageBoxSink sink)
{
    MessageBoxSink previous = std::move(sink_);
    sink_ = std::move(sink);
    return previous;
}

bool TApplication::LoadIcon(const std::string& source)
{
    // Without Qt's SVG plugins an SVG file still makes a non-null icon whose
    // pixmaps are empty, so success is judged on a drawn pixmap.
    const QIcon icon(ToQString(source));
    if (icon.pixmap(QSize(16, 16)).isNull())
        return false;
    QApplication::setWindowIcon(icon);
    return true;
}

void TApplication::SetDesktopFileName(const std::string& name)
{
    QGuiApplication::setDesktopFileName(ToQString(name));
}

void TApplication::SetHint(const std::string& hint)
{
    if (hint == hint_)
        return;
    hint_ = hint;
    for (auto& [listener, onHint] : hintListeners_)
        onHint(hint_);
}

void TApplication::AddHintListener(TObject* listener, std::function<void(const std::string&)> onHint)
{
    hintListeners_.emplace_back(listener, std::move(onHint));
}

void TApplication::RemoveHintListener(TObject* listener)
{
    std::erase_if(hintListeners_, [listener](const auto& entry) { return entry.first == listener; });
}

MessageBoxRecorder::MessageBoxRecorder()
{
    previous_ = Application->SetMessageBoxSink([this](const MessageBoxRecord& box) {
        boxes_.push_back(box);
        return IDOK;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    Application->SetMessageBoxSink(std::move(previous_));
}
