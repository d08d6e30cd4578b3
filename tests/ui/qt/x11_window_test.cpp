// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Starts the real program on an X server and looks at its window from outside,
// as the desktop sees it. Run under xvfb-run.

#include <QImage>

#include <gtest/gtest.h>

// After the others: Xlib defines macros such as None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// The trailing space belongs to the caption. Names are compared with strcmp, so without it SetUp
// would never find the window and would give up.
const char* const kCaption = "Transformation export csv ENT vers import \"Talvoro\" ";

// Searches depth first: `under` itself is tested before its children, and the walk stops at the
// first window whose name equals `name` exactly. Gives 0 when no window in the tree has that name,
// which callers use to mean "not there (yet)".
Window findWindowNamed(Display* display, Window under, const char* name)
{
    char* windowName = nullptr;
    if (XFetchName(display, under, &windowName) && windowName) {
        const bool same = std::strcmp(windowName, name) == 0;
        XFree(windowName);
        if (same)
            return under;
    }
    // XQueryTree allocates the child list, and leaves it null for a window without children, hence
    // the test before it is freed.
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count)) {
        for (unsigned int index = 0; index < count && !found; ++index)
            found = findWindowNamed(display, children[index], name);
        if (children)
            XFree(children);
    }
    return found;
}

// SetUp forks the program and polls the server until its window shows; the tests then act on
// `window` through their own connection, and TearDown ends whatever still runs. The program is a
// separate process, so it can only be seen through X and its exit status.
class ProgramUnderX : public testing::Test {
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server: run this under xvfb-run";
        program = fork();
        ASSERT_GE(program, 0);
        // The child must never leave this block: either execv replaces it, or _exit ends it with
        // 127. Otherwise a second copy of the test run would go on from here.
        if (program == 0) {
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            std::vector<char*> argv{const_cast<char*>(ELEVES_PATH)};
            for (const char* argument : arguments())
                argv.push_back(const_cast<char*>(argument));
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            ::execv(ELEVES_PATH, argv.data());
            ::_exit(127);
        }
        // Waits at most 200 times 50 ms, that is 10 seconds of sleep, and stops as soon as the
        // window is found.
        for (int tries = 0; tries < 200 && !window; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            window = findWindowNamed(display, DefaultRootWindow(display), kCaption);
        }
        ASSERT_NE(window, 0u) << "the window never appeared";
    }

    // What the program is started with.
    virtual std::vector<const char*> arguments() const { return {}; }

    void TearDown() override
    {
        // A positive `program` rules out a fork that never happened (0), one that failed (-1,
        // which kill would take as every process) and a child that exitCode already collected.
        // waitpid then gives 0 only while the child still runs.
        if (program > 0 && waitpid(program, nullptr, WNOHANG) == 0) {
            kill(program, SIGKILL);
            // Collects the killed child, so that no zombie outlives the test.
            waitpid(program, nullptr, 0);
        }
        if (display)
            XCloseDisplay(display);
    }

    // Sends the message by which a window manager asks a window to close, so the program ends by
    // its own closing path and its exit code means something.
    void closeWindow()
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        // XSendEvent only queues the request; without the flush it could stay in this process
        // while exitCode waits for the program to end.
        XFlush(display);
    }

    // Gives the program's exit code, -1 if a signal ended it, or -2 if it still runs after about
    // 10 seconds.
    int exitCode()
    {
        for (int tries = 0; tries < 200; ++tries) {
            int status = 0;
            if (waitpid(program, &status, WNOHANG) == program) {
                // The process id is used up once collected; clearing it keeps TearDown from
                // waiting for it or killing it.
                program = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -2;
    }

    // Writes to the working directory when given a bare file name. The ASSERT leaves only this
    // method, so the calling test goes on to close the window.
    void saveScreenshot(const char* path)
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                picture.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)));
        XDestroyImage(image);
        EXPECT_TRUE(picture.save(QString::fromUtf8(path)));
    }

    Display* display = nullptr;
    pid_t program = 0;
    Window window = 0;
};

TEST_F(ProgramUnderX, opensItsWindowAtItsPlaceAndEndsWithZeroWhenClosed)
{
    // Let the first paint finish before looking.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    int left = 0, top = 0;
    Window child = 0;
    // The position in `attributes` is relative to the parent window; translating the window's
    // origin to the root gives the place on the screen.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    EXPECT_EQ(left, 222);
    EXPECT_EQ(top, 205);
    EXPECT_EQ(attributes.width, 808);
    EXPECT_EQ(attributes.height, 470);
    EXPECT_EQ(attributes.map_state, IsViewable);

    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(display, window, &hint));
    EXPECT_STREQ(hint.res_class, "eleves");
    // XGetClassHint allocates both strings, and the caller frees each of them.
    XFree(hint.res_name);
    XFree(hint.res_class);

    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* icon = nullptr;
    // Reads two items from offset 0, the width and height that come before the first icon's
    // pixels.
    ASSERT_EQ(XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False,
                                 XA_CARDINAL, &type, &format, &items, &after, &icon),
              Success);
    ASSERT_EQ(items, 2u) << "the window carries the main icon";
    // Xlib hands over items of format 32 as longs, even where a long has 64 bits.
    const auto* size = reinterpret_cast<const long*>(icon);
    EXPECT_EQ(size[0], 32);
    EXPECT_EQ(size[1], 32);
    XFree(icon);

    saveScreenshot("eleves-window.png");
    closeWindow();
    EXPECT_EQ(exitCode(), 0);
}

// Qt's own start-up arguments are no more the program's than any other.
class ProgramUnderXGivenQtArguments : public ProgramUnderX {
protected:
    // SetUp asks for these through the virtual call, after the fixture is fully constructed, so
    // this override is the one used.
    std::vector<const char*> arguments() const override { return {"-qwindowtitle", "Foo", "-reverse"}; }
};

TEST_F(ProgramUnderXGivenQtArguments, keepsItsOwnCaption)
{
    // SetUp found the window by its own caption, not "Foo".
    EXPECT_EQ(findWindowNamed(display, DefaultRootWindow(display), "Foo"), 0u);
    closeWindow();
    EXPECT_EQ(exitCode(), 0);
}

}  // namespace
