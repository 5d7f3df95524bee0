// The application object: the window system, the message loop, the event
// dispatch, the icon and the hint.
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/private/QtBridge.h"
#include "platform/system/PaintThreads.h"
#include "platform/system/Unwinder.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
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

bool g_showQtMessages = true;

void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_showQtMessages)
        qt_message_output(type, context, message);
}

}  // namespace

std::string TitleFromExecutable(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

TApplication::TApplication() : TComponent(nullptr), sink_(ShowModalMessageBox)
{
    Application = this;
}

TApplication::~TApplication()
{
    DestroyComponents();
    if (qtApp_)
        qtApp_->removeEventFilter(hintTracker_.get());
    // QApplication's destructor waits for the pool's threads with no bound:
    // with one that never started it would wait for ever, so the application
    // object is then left to the end of the process.
    if (qtApp_ && !PaintThreadsCanEnd())
        static_cast<void>(qtApp_.release());
    qtApp_.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize(int& argc, char** argv, bool headless)
{
    LoadUnwinder();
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
    // Qt's bridge to assistive technology talks to D-Bus from a thread of its
    // own, made at the first change a screen reader could be told of, and
    // waits for that thread for ever when it cannot start: the bridge is made
    // now, while there is room, before the paint threads take theirs. (The
    // offscreen platform has no bridge.)
    RequireRoomForThread();
    QAccessible::isActive();
    KeepPaintThreads();
    // Qt's own menus, boxes and dialogs in the face and size of the windows,
    // whose controls all have that font set: a context menu or a box reads as
    // part of the window it comes from, not in the desktop's face.
    QApplication::setFont(ToQFont(TFont()));
    // A headless run shows none of Qt's texts, and what it writes stays the
    // same whatever the locale.
    if (!headless)
        LoadQtTranslations();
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
