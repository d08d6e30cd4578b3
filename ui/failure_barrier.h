// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <exception>
#include <new>
#include <string_view>

#include "conversion/failure.h"

namespace eleves {

// Runs `command`, a command of a window or the handling of one of its events,
// and gives what it gives; a failure in it ends it and goes to `show`: the
// failure's own message, memory that ran out as such, or none for a failure
// that carries no text. Nothing
// is thrown past here: neither Qt's event handling nor a window procedure may
// be crossed by an exception.
template <typename Command, typename Show>
auto runBehindFailureBarrier(Command&& command, Show&& show) noexcept -> decltype(command())
{
    try {
        return command();
    } catch (const std::bad_alloc&) {
        show(kOutOfMemoryText);
    } catch (const std::exception& failure) {
        show(std::string_view(failure.what()));
    } catch (...) {
        show(std::string_view());
    }
    return decltype(command())();
}

}  // namespace eleves
