#include "ui/text_encoding.h"

#include "ui/windows1252.h"

#include <QStringDecoder>

#include <algorithm>

namespace eleves {

namespace {

// Line and paragraph separators, and the two frame marks of a text document.
bool holdsDocumentBreak(const QString& text)
{
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == 0x2028 || code == 0x2029 || code == 0xFDD0 || code == 0xFDD1)
            return true;
    }
    return false;
}

bool readsBackExactly(const QString& text, std::string_view bytes)
{
    const QByteArray encoded = text.toUtf8();
    return std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())) == bytes;
}

}  // namespace

DecodedText decodeForDisplay(std::string_view bytes)
{
    // Without a multi-byte character, nothing says UTF-8: what the user types is
    // saved in the importer's code page.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return {TextEncoding::Windows1252, fromWindows1252(bytes)};
    // An initial byte-order mark is a character of the text, not to be skipped.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString utf8 = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (readsBackExactly(utf8, bytes) && !holdsDocumentBreak(utf8))
        return {TextEncoding::Utf8, std::move(utf8)};
    return {TextEncoding::Windows1252, fromWindows1252(bytes)};
}

std::string encodeText(const QString& text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252)
        return toWindows1252(text);
    const QByteArray encoded = text.toUtf8();
    return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

}  // namespace eleves
