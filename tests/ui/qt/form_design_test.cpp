// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The Qt window is built from Unit1.ui, the Win32 one from the design's table:
// the file must say what the table says.

#include <QFile>
#include <QMap>
#include <QRect>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string_view>

#include "ui/form_design.h"

namespace {

// What Unit1.ui says of each widget: its geometry and its text (the window's
// title for the form), and the form's font.
struct UiFile {
    // Both maps are keyed by the widget's object name. Asking for a name that isn't there gives a
    // null rectangle or an empty string, so a missing widget shows up as a mismatch with the
    // table.
    QMap<QString, QRect> geometry;
    QMap<QString, QString> text;
    QString fontFamily;
    int fontPoints = 0;
};

// Leaves the reader on the element's end tag, which lets the loops that call it go on to the next
// sibling.
QString readText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::IncludeChildElements);
}

// Expects the reader on the element that holds x, y, width and height, and stops at its end tag.
// The four may come in any order; one left out counts as 0.
QRect readRect(QXmlStreamReader& reader)
{
    QMap<QString, int> values;
    while (reader.readNextStartElement())
        values[reader.name().toString()] = readText(reader).toInt();
    return QRect(values["x"], values["y"], values["width"], values["height"]);
}

// Returns an empty result when the file can't be opened, which the test detects by the empty
// geometry.
UiFile readUiFile(const QString& path)
{
    QFile file(path);
    UiFile ui;
    if (!file.open(QIODevice::ReadOnly))
        return ui;
    QXmlStreamReader reader(&file);
    // The widgets open at this point, outermost first. A property belongs to the last one: inside
    // SpeedButton1 within Controls within TForm1, that is SpeedButton1.
    QStringList widgets;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QStringLiteral("widget"))
            widgets.removeLast();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == QStringLiteral("widget")) {
            widgets.append(reader.attributes().value("name").toString());
        } else if (reader.name() == QStringLiteral("property") && !widgets.isEmpty()) {
            const QString property = reader.attributes().value("name").toString();
            // Steps from the property to the element holding its value, where readRect(),
            // readText() and the font loop start.
            reader.readNextStartElement();
            if (property == "geometry") {
                ui.geometry[widgets.last()] = readRect(reader);
            } else if (property == "text" || property == "windowTitle") {
                ui.text[widgets.last()] = readText(reader);
            } else if (property == "font" && widgets.size() == 1) {
                // Only the outermost widget's font is taken. Other font settings are skipped
                // whole, so that the loop sees just the font's direct children.
                while (reader.readNextStartElement()) {
                    if (reader.name() == QStringLiteral("family"))
                        ui.fontFamily = readText(reader);
                    else if (reader.name() == QStringLiteral("pointsize"))
                        ui.fontPoints = readText(reader).toInt();
                    else
                        reader.skipCurrentElement();
                }
            }
        }
    }
    // Malformed XML also ends the loop, since atEnd() is true after an error; what was read before
    // it is returned.
    return ui;
}

// The length is passed because a string view needn't end in a null character.
QString qText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QRect qRect(const eleves::ScreenRect& rect)
{
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

TEST(FormDesign, unit1UiSaysWhatTheDesignsTableSays)
{
    // The path starts from the source directory, so the test can run from any working directory.
    const UiFile ui = readUiFile(QStringLiteral(ELEVES_SOURCE_DIR "/ui/qt/Unit1.ui"));
    ASSERT_FALSE(ui.geometry.isEmpty()) << "Unit1.ui not read";
    EXPECT_EQ(ui.geometry["TForm1"], qRect(eleves::kFormBounds));
    EXPECT_EQ(ui.text["TForm1"], qText(eleves::kFormCaption));
    EXPECT_EQ(ui.fontFamily, qText(eleves::kFormFontName));
    EXPECT_EQ(ui.fontPoints, eleves::kFormFontPoints);
    EXPECT_EQ(ui.geometry["SpeedButton1"], qRect(eleves::kSpeedButton1Place));
    EXPECT_EQ(ui.geometry["SpeedButton2"], qRect(eleves::kSpeedButton2Place));
    EXPECT_EQ(ui.geometry["Memo2"], qRect(eleves::kMemo2Place));
    EXPECT_EQ(ui.text["SpeedButton1"], qText(eleves::kSpeedButton1Caption));
    EXPECT_EQ(ui.text["SpeedButton2"], qText(eleves::kSpeedButton2Caption));
    // The controls' area is as large as what they cover.
    EXPECT_EQ(ui.geometry["Controls"].size(), QSize(eleves::kContentWidth, eleves::kContentHeight));
}

}  // namespace
