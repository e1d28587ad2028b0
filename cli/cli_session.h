#pragma once
// What brindle-cli's commands share around a container session: their exit
// statuses, reading a node's number, opening FILE and selecting N, and
// reporting the errors the session collected.

#include "cli/commands.h"
#include "session/container_session.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitHandlerError = 1;
inline constexpr int kExitUsage = 2;

// Writes the session's errors (or these errors) to err, a line each,
// escaped; the exit status to return.
int Finish(const ContainerSession& session, std::ostream& err);
int Finish(const std::vector<std::string>& errors, std::ostream& err);

// Opens file and selects the node whose absolute index the argument node
// gives. Returns the exit status to end with (after a message), or nullopt
// to go on.
std::optional<int> OpenAndSelect(std::string_view command, ContainerSession& session,
                                 std::string_view file, std::string_view node, Streams io);

// A decimal argument, or nullopt.
std::optional<int64_t> ParseIndex(std::string_view argument);

} // namespace brindle::cli
