/* How long the program takes to answer after one input, seen from outside
 * on a real X server. It sends a click or a key through XTest, then pings the
 * program's window (_NET_WM_PING, which the toolkit answers from its event
 * loop) every 20 ms for a while; every ping that waits over 30 ms is a stall.
 * The mouse pointer's shape changes (XFixes) are reported as they come, so a
 * wait cursor shows up in the report.
 *   xprobe WINDOW click X Y [FOLLOW_MS]
 *   xprobe WINDOW key KEYSYM [ctrl] [shift] [FOLLOW_MS]
 * It prints "busy N ms": the time from the input to the end of the last stall
 * (or to the first answer). */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static Display* display;
static Window window;
static Atom protocols, ping;
static int fixesEvent, fixesError;
static double inputTime;
static long pingSerial = 1;
static Atom lastPointer = ~(Atom)0;

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void SendPing(void)
{
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)ping;
    e.xclient.data.l[1] = pingSerial;
    e.xclient.data.l[2] = (long)window;
    XSendEvent(display, window, False, NoEventMask, &e);
    XFlush(display);
}

/* Milliseconds until the answer to the current ping, or -1 after timeout. */
static double WaitForAnswer(double timeout)
{
    const double start = Now();
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == ClientMessage && (Atom)e.xclient.data.l[0] == ping && e.xclient.data.l[1] == pingSerial)
                return Now() - start;
            if (e.type == fixesEvent + XFixesCursorNotify) {
                XFixesCursorNotifyEvent* c = (XFixesCursorNotifyEvent*)&e;
                /* A pointer may be set again and again: only a new
                 * shape is worth a line. */
                if (c->cursor_name != lastPointer) {
                    lastPointer = c->cursor_name;
                    char* name = c->cursor_name ? XGetAtomName(display, c->cursor_name) : NULL;
                    printf("  pointer \"%s\" at %.1f ms\n", name ? name : "(unnamed)", Now() - inputTime);
                    if (name)
                        XFree(name);
                }
            }
        }
        const double left = timeout - (Now() - start);
        if (left <= 0)
            return -1;
        struct pollfd p = {ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, left < 5 ? (int)left + 1 : 5);
    }
}

static void Key(KeySym keysym, Bool press)
{
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), press, 0);
}

int main(int argc, char** argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: xprobe WINDOW click X Y [FOLLOW_MS] | key KEYSYM [ctrl] [shift] [FOLLOW_MS]\n");
        return 2;
    }
    display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xprobe: no X display\n");
        return 2;
    }
    window = strtoul(argv[1], NULL, 0);
    const Window root = DefaultRootWindow(display);
    protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    ping = XInternAtom(display, "_NET_WM_PING", False);
    XSelectInput(display, root, StructureNotifyMask);  /* where the answers go */
    if (XFixesQueryExtension(display, &fixesEvent, &fixesError))
        XFixesSelectCursorInput(display, root, XFixesDisplayCursorNotifyMask);

    SendPing();
    if (WaitForAnswer(10000) < 0) {
        fprintf(stderr, "xprobe: the window does not answer pings\n");
        return 1;
    }
    ++pingSerial;

    int next;
    inputTime = Now();
    if (strcmp(argv[2], "click") == 0 && argc >= 5) {
        XTestFakeMotionEvent(display, -1, atoi(argv[3]), atoi(argv[4]), 0);
        XTestFakeButtonEvent(display, 1, True, 0);
        XTestFakeButtonEvent(display, 1, False, 0);
        next = 5;
    } else if (strcmp(argv[2], "key") == 0) {
        const KeySym keysym = XStringToKeysym(argv[3]);
        int ctrl = 0, shift = 0;
        for (next = 4; next < argc; ++next) {
            if (strcmp(argv[next], "ctrl") == 0)
                ctrl = 1;
            else if (strcmp(argv[next], "shift") == 0)
                shift = 1;
            else
                break;
        }
        if (ctrl)
            Key(XK_Control_L, True);
        if (shift)
            Key(XK_Shift_L, True);
        Key(keysym, True);
        Key(keysym, False);
        if (shift)
            Key(XK_Shift_L, False);
        if (ctrl)
            Key(XK_Control_L, False);
    } else {
        fprintf(stderr, "xprobe: unknown input '%s'\n", argv[2]);
        return 2;
    }
    const double follow = next < argc ? atof(argv[next]) : 1000;
    XSync(display, False);

    SendPing();
    const double first = WaitForAnswer(120000);
    double busy = Now() - inputTime;
    const double end = Now() + follow;
    while (Now() < end) {
        ++pingSerial;
        const double sent = Now();
        SendPing();
        const double waited = WaitForAnswer(120000);
        if (waited > 30) {
            printf("  stall of %.1f ms from %.1f ms\n", waited, sent - inputTime);
            busy = Now() - inputTime;
        }
        const double spent = Now() - sent;
        if (spent < 20) {
            struct timespec pause = {0, (long)((20 - spent) * 1e6)};
            nanosleep(&pause, NULL);
        }
    }
    printf("busy %.1f ms (first answer %.1f ms)\n", busy, first);
    return 0;
}
