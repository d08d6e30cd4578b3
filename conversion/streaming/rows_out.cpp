// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/rows_out.h"

#include "conversion/failure.h"
#include "conversion/output_lines.h"
#include "conversion/pupil_rows.h"

namespace eleves {

namespace {

bool isExistingFile(const FilePath& fileName)
{
    const std::optional<FileFacts> facts = factsOf(fileName);
    return facts && facts->size;
}

}  // namespace

RowsOut RowsOut::asMade(const StudentFileTarget& target)
{
    RowsOut out(target, nullptr);
    if (target.fileName && isExistingFile(*target.fileName))
        out.waiting_ = openBeside(*target.fileName);
    return out;
}

void RowsOut::write(std::string_view rows)
{
    if (!waiting_.isOpen())
        writer().write(rows);
    else if (!writeAll(waiting_.get(), rows))
        throw writeFailure();
}

void RowsOut::close()
{
    OutputLines testRows;
    appendTestRows(testRows);
    write(testRows.wholeText());
    if (waiting_.isOpen())
        writer().copyFrom(waiting_.get());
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
