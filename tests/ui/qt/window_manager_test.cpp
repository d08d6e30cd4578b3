// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The window and its dialogs under a real window manager (openbox, on Xvfb):
// their frames where the rules put them, once the manager has framed them.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tests/ui/qt/modal.h"
#include "tests/ui/qt/qt_printing.h"
#include "ui/qt/Unit1.h"
#include "tests/ui/qt/dialog_driver.h"
#include "ui/qt/show_request.h"
#include "ui/qt/window_frame.h"

// After Qt and the window: Xlib defines macros such as None.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using eleves::test::onModal;

// How long the window manager and the server may take, on a busy machine too.
constexpr int kPatienceMilliseconds = 30000;

// The window manager's frame around `window`, in screen coordinates, as the X
// server has it.
QRect frameOnTheServer(const QWidget& window)
{
    Display* display = XOpenDisplay(nullptr);
    Window client = static_cast<Window>(window.winId());
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // The frame is the client's ancestor that is a child of the root window.
    for (Window current = client;; current = parent) {
        if (!XQueryTree(display, current, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (parent == root) {
            client = current;
            break;
        }
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, client, &attributes);
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(display, client, root, 0, 0, &left, &top, &child);
    XCloseDisplay(display);
    return {left, top, attributes.width, attributes.height};
}

// The Motif functions a window asks its frame to offer.
long motifFunctions(const QWidget& window)
{
    Display* display = XOpenDisplay(nullptr);
    const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long functions = -1;
    if (XGetWindowProperty(display, static_cast<Window>(window.winId()), hints, 0, 5, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success &&
        data && items >= 2)
        functions = reinterpret_cast<const long*>(data)[1];
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return functions;
}

std::string describe(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

// Where a dialog's frame goes: centred across its owner's screen, a third of
// the free height down.
QPoint rulePlace(const QWidget& owner, QSize frame)
{
    const QRect monitor = owner.screen()->geometry();
    return {monitor.left() + (monitor.width() - frame.width()) / 2,
            monitor.top() + (monitor.height() - frame.height()) / 3};
}

class UnderAWindowManager : public testing::Test {
protected:
    void SetUp() override
    {
        eleves::showMainWindow(form, eleves::ShowRequest::Normal);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kPatienceMilliseconds));
        ASSERT_TRUE(QTest::qWaitFor([this] { return eleves::isFramed(form); }, kPatienceMilliseconds))
            << "the window manager never framed the window";
    }

    const eleves::test::ModalWatchdog watchdog;
    const eleves::test::TempDir dir;
    TForm1 form;
};

TEST_F(UnderAWindowManager, theWindowsFrameHasItsDesignedBounds)
{
    const QRect designed(222, 205, 808, 470);
    EXPECT_TRUE(QTest::qWaitFor([this, designed] { return frameOnTheServer(form) == designed; }, kPatienceMilliseconds))
        << "the frame stays at " << describe(frameOnTheServer(form));
    EXPECT_EQ(describe(form.frameGeometry()), describe(designed));
}

TEST_F(UnderAWindowManager, aFileDialogsFrameOpensAtItsPlace)
{
    QRect frame;
    QPoint expected;
    onModal<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return eleves::isFramed(*dialog); }, kPatienceMilliseconds));
        // Framed where the server has it, and where the rule wants it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                frame = frameOnTheServer(*dialog);
                expected = rulePlace(form, frame.size());
                return frame.topLeft() == expected;
            },
            kPatienceMilliseconds));
        dialog->reject();
    });
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(describe(QRect(frame.topLeft(), QSize())), describe(QRect(expected, QSize()))) << "frame " << describe(frame);
}

TEST_F(UnderAWindowManager, theFailureBoxAsksForNoMinimiseNorMaximise)
{
    constexpr long kMinimise = 1 << 3;
    constexpr long kMaximise = 1 << 4;
    long functions = -1;
    onModal<QMessageBox>([&](QMessageBox* box) {
        EXPECT_TRUE(QTest::qWaitFor([box] { return eleves::isFramed(*box); }, kPatienceMilliseconds));
        functions = motifFunctions(*box);
        box->accept();
    });
    onModal<QFileDialog>([this](QFileDialog* dialog) {
        eleves::typeAndConfirm(dialog, QString::fromStdString(dir.path("missing.csv")));
    });
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    ASSERT_NE(functions, -1) << "the box set no frame functions";
    EXPECT_EQ(functions & (kMinimise | kMaximise), 0) << std::hex << functions;
}

}  // namespace
