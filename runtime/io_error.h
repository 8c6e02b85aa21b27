// The I/O error: its kinds, its fields, and how a system error number becomes one.
#pragma once

#include <cstdint>

#include "runtime/text.h"
#include "runtime/value.h"

// Every kind, in order: X(name, fields, description, what the text form does with the message).
// A kind whose message stands in place of a description has an empty one.
// clang-format off
#define RUNTIME_ERROR_KINDS(X)                                                    \
  X(alreadyExists,          optional_file, "already exists",            repeated) \
  X(otherError,             no_file,       "",                          in_place) \
  X(resourceBusy,           no_file,       "resource busy",             repeated) \
  X(resourceVanished,       no_file,       "resource vanished",         repeated) \
  X(unsupportedOperation,   no_file,       "unsupported operation",     repeated) \
  X(hardwareFault,          no_file,       "hardware fault",            left_out) \
  X(unsatisfiedConstraints, no_file,       "directory not empty",       left_out) \
  X(illegalOperation,       no_file,       "illegal operation",         repeated) \
  X(protocolError,          no_file,       "protocol error",            repeated) \
  X(timeExpired,            no_file,       "time expired",              repeated) \
  X(interrupted,            required_file, "interrupted system call",   repeated) \
  X(noFileOrDirectory,      required_file, "no such file or directory", left_out) \
  X(invalidArgument,        optional_file, "invalid argument",          repeated) \
  X(permissionDenied,       optional_file, "",                          in_place) \
  X(resourceExhausted,      optional_file, "resource exhausted",        repeated) \
  X(inappropriateType,      optional_file, "inappropriate type",        repeated) \
  X(noSuchThing,            optional_file, "no such thing",             repeated) \
  X(eof,                    nothing,       "end of file",               left_out) \
  X(userError,              message_only,  "",                          in_place)
// clang-format on

namespace runtime {

enum class ErrorKind : std::uint8_t {
#define X(name, fields, description, message) name,
  RUNTIME_ERROR_KINDS(X)
#undef X
};

// Immutable once made. A field that the kind does not have is null or 0.
struct IoError : Value {
  const Text* file_name;
  const Text* message;
  std::uint32_t number;

  ErrorKind kind() const { return static_cast<ErrorKind>(tag); }
};

struct ErrorFields {
  const Text* file_name = nullptr;
  std::uint32_t number = 0;
  const Text* message = nullptr;  // needed by every kind but eof
};

// Keeps just the fields that the kind has, sharing their texts with the caller. A kind that cannot
// do without a file name becomes otherError when none is given, so its text has no empty file line.
IoError* make_io_error(ErrorKind kind, ErrorFields given = {});

// The error for a value of errno. The caller keeps its hold on `file_name`.
IoError* decode_io_error(int number, const Text* file_name = nullptr);

}  // namespace runtime
