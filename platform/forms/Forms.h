// Application and forms, after the class library's Forms unit: the
// application object, top-level windows, message boxes and the exception
// display.
#pragma once

#include "platform/controls/Controls.h"
#include "platform/controls/Graphics.h"
#include "platform/system/SysUtils.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

constexpr int MB_OK = 0x0;
constexpr int MB_ICONERROR = 0x10;
constexpr int IDOK = 1;

// Files dropped on a form: their local paths (UTF-8), in the order dropped.
using TDropFilesEvent = std::function<void(TObject* sender, const std::vector<std::string>& files)>;

// A top-level window. Its bounds are the outer ones of the class library's
// classic frame; the client area is what the window system is asked for.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    void SetCaption(const std::string& caption);
    std::string Caption() const;

    // Outer position and size with the class library's 4-pixel borders and
    // 19-pixel caption, so the client area is 8 pixels narrower and 27 lower.
    void SetDesignBounds(int left, int top, int width, int height);
    // Moves the window so that the top-left corner of its frame is at the
    // point, whether it is shown or hidden.
    void SetPosition(int left, int top);
    // The window's rectangle on the screen, frame included. A hidden window
    // counts the frame the window system last gave a window.
    TRect BoundsRect() const;
    void SetClientSize(int width, int height);

    void SetColor(TColor color);
    TColor Color() const { return color_; }

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnPaint;
    // Runs when the user closes the window (the window is then hidden).
    TNotifyEvent OnClose;
    // While set, the window takes drops of local files anywhere on it, its
    // controls included (what else a control takes, such as an edit's text,
    // stays its own); drops of anything else are refused. It runs once the
    // drop is over, so that the program dropped from is not kept waiting by
    // what it opens.
    TDropFilesEvent OnDropFiles;

    // Runs onPress when the keys are pressed while the window or any of its
    // controls has the focus; keys are written in Qt's portable text
    // ("Ctrl+O"). A memo's own keys stay the memo's. Keys Qt cannot read
    // raise Exception.
    void AddShortcut(const std::string& keys, TNotifyEvent onPress);

    TCanvas* Canvas() { return &canvas_; }
    // Asks the window system to repaint the whole window later.
    void Invalidate();
    // Shows the window without taking the keyboard focus from the active one.
    void ShowNoActivate();
    bool Showing() const;
    // Tells a screen reader the text at once, without moving the keyboard
    // focus: for results the user waits for and confirmations. Nothing
    // shows on screen, and nothing is sent while no screen reader listens.
    void AnnounceToScreenReader(const std::string& text);

    // Pictures of the client area, painted by OnPaint exactly as on screen.
    // A PNG has scale times the client's pixels, its lines and texts drawn
    // scale times as large; an SVG keeps lines as lines and texts as text.
    bool SaveClientImage(const std::string& fileName, int scale = 1);
    bool SaveClientSvg(const std::string& fileName);
    // An SVG file for a name ending in ".svg" (any case), else a PNG as the
    // clipboard gets it.
    bool SaveClientPicture(const std::string& fileName);
    // Puts the picture on the clipboard as an image at the screen's pixel
    // ratio (at least one), telling that ratio, and as SVG.
    void CopyClientPicture();
    // Paints the client area into an image in memory, as a repaint would.
    void PaintClientImage();

    // Moves the keyboard focus to the next control Tab visits, or with
    // forward unset to the one before, wrapping round at either end.
    bool SelectNext(bool forward);

    // Platform side.
    // The controls that take the keyboard focus, in the order Tab visits them.
    std::vector<TControl*> TabChain();
    void UpdateTabChain();
    void PaintOn(QPainter& painter);
    void FireShow();
    void FireHide();
    void FireClose();

private:
    TColor color_ = clBtnFace;
    TCanvas canvas_;
};

// While this lives, the mouse pointer shows the application is busy, over
// every window; nested ones restore it when the outermost ends. Made with
// false it does nothing, for work that is only sometimes long.
class WaitCursor {
public:
    explicit WaitCursor(bool show = true);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    // How many times the busy pointer has been put up since the start.
    static long long TimesShown();

private:
    bool set_;
};

// The part of a screen that windows may take (the screen less its panels and
// docks): that of the screen under the rectangle's centre, else of the screen
// nearest to it.
TRect WorkAreaAt(const TRect& rect);

struct MessageBoxRecord {
    std::string Text;
    std::string Caption;
    int Flags = 0;
};

// Where message boxes go. The program's sink opens a modal box; tests and the
// command line put a recording one in its place, so nothing waits on a
// modal loop there.
using MessageBoxSink = std::function<int(const MessageBoxRecord&)>;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts the window system. With headless set, Qt's offscreen platform
    // is used and Qt's own diagnostics are silenced unless the environment
    // variable VERZANEUR_QT_MESSAGES is set.
    void Initialize(int& argc, char** argv, bool headless = false);

    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = new Form(this);
        if (!MainForm)
            MainForm = reference;
    }

    // Shows the main window, then dispatches messages until it is closed.
    void Run();
    // Shows the main window as Run does, without entering the message loop.
    void ShowMainForm();
    void ProcessMessages();
    void Terminate();

    int MessageBox(const std::string& text, const std::string& caption, int flags);
    // The standard exception display: the message, with a full stop when its
    // last character sorts after ".", under the application's title.
    void ShowException(const Exception* e);

    MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

    // The icon every window shows unless it has its own, read from a file or
    // a compiled-in resource (":/..."); false when it cannot be drawn.
    bool LoadIcon(const std::string& source);
    // The desktop entry (its file name without ".desktop") the window system
    // matches the program's windows with.
    void SetDesktopFileName(const std::string& name);

    // The text of the control under the mouse; AutoHint status bars show it.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    void AddHintListener(TObject* listener, std::function<void(const std::string&)> onHint);
    void RemoveHintListener(TObject* listener);

    std::string Title;
    TForm* MainForm = nullptr;

private:
    MessageBoxSink sink_;
    std::string hint_;
    std::vector<std::pair<TObject*, std::function<void(const std::string&)>>> hintListeners_;
    std::unique_ptr<class HintTracker> hintTracker_;
    std::unique_ptr<class QApplication> qtApp_;
};

extern TApplication* Application;

// The application's title: the executable's file name up to its first full stop.
std::string TitleFromExecutable(const std::string& path);

// Platform side: the dialog the program's message boxes are shown in, not yet
// shown. The active window is its parent, for its place and for the window
// system; the caller owns it, as a dialog on the stack would be. It is at
// least as wide as its caption needs in a bold title font plus
// kCaptionFrameReserve lines of height for the frame's icon and buttons.
std::unique_ptr<QWidget> CreateMessageBoxWindow(const MessageBoxRecord& box);
constexpr int kCaptionFrameReserve = 8;
// Platform side: the program's sink, which shows the box in that dialog and
// waits for it.
int ShowModalMessageBox(const MessageBoxRecord& box);

// The application's message boxes are recorded while this lives; the sink
// before it comes back when it ends.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<MessageBoxRecord>& Boxes() const { return boxes_; }
    void Clear() { boxes_.clear(); }

private:
    std::vector<MessageBoxRecord> boxes_;
    MessageBoxSink previous_;
};
