// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/rows_out.h"

#include "conversion/output_lines.h"
#include "conversion/pupil_rows.h"

namespace eleves {

// Tells which targets get rows at once, and writes rows through a writer opened on first use.
// close() writes the test rows the same way, so an export that gave no rows still opens its
// target.
bool takesRowsAtOnce(const StudentFileTarget& target)
{
    if (!target.fileName)
        return true;
    const std::optional<FileFacts> facts = factsOf(*target.fileName);
    // A name without facts, like a folder or anything with a size, gives false.
    return facts && !facts->folder && !facts->size;
}

void RowsOut::write(std::string_view rows)
{
    writer().write(rows);
}

void RowsOut::close()
{
    OutputLines testRows;
    appendTestRows(testRows);
    write(testRows.wholeText());
    writer().close();
}

StudentFileWriter& RowsOut::writer()
{
    if (!writer_) {
        if (closedFirst_)
            closedFirst_->descriptor.close();
        writer_.emplace(target_.fileName ? StudentFileWriter(*target_.fileName)
                                         : StudentFileWriter::toDescriptor(target_.descriptor));
    }
    return *writer_;
}

}  // namespace eleves
