// Builds I/O errors, from their fields or from a system error number.
#include "runtime/io_error.h"

#include <cerrno>
#include <cstring>

namespace runtime {
namespace {

// The last three all have a number and a message as well.
enum class Fields : std::uint8_t { nothing, message_only, no_file, optional_file, required_file };

// Indexed by ErrorKind, as both come from one list. make_io_error compares entries with >=, so it
// depends on the enumerators of Fields running from fewest fields to most.
constexpr Fields kFieldsOfKind[] = {
#define X(name, fields, description, message) Fields::fields,
    RUNTIME_ERROR_KINDS(X)
#undef X
};

// Numbers not listed become otherError, whose text opens with the system's own message.
ErrorKind kind_of(int number) {
  // clang-format off
  switch (number) {
    case EPERM: case EACCES: case EFBIG: case EROFS: case ECONNABORTED:
      return ErrorKind::permissionDenied;
    case ENOENT:
      return ErrorKind::noFileOrDirectory;
    case ESRCH: case ENXIO: case ECHILD: case ENOMSG: case ENODATA: case ENETUNREACH:
    case ECONNREFUSED: case EHOSTUNREACH:
      return ErrorKind::noSuchThing;
    case EINTR:
      return ErrorKind::interrupted;
    case EIO:
      return ErrorKind::hardwareFault;
    // EWOULDBLOCK equals EAGAIN on Linux, so listing it as well would be a duplicate label and
    // fail to compile.
    case E2BIG: case EAGAIN: case ENOMEM: case ENFILE: case EMFILE: case ENOSPC: case EMLINK:
    case ENOLCK: case ENOSR: case EMSGSIZE: case ENOBUFS:
      return ErrorKind::resourceExhausted;
    case ENOEXEC: case EBADF: case EINVAL: case EDOM: case ENAMETOOLONG: case ELOOP: case ENOSTR:
    case EILSEQ: case ENOTSOCK: case EDESTADDRREQ: case ENOTCONN:
      return ErrorKind::invalidArgument;
    case EBUSY: case ETXTBSY: case EDEADLK: case EADDRINUSE:
      return ErrorKind::resourceBusy;
    case EEXIST: case EISCONN: case EINPROGRESS:
      return ErrorKind::alreadyExists;
    case EXDEV: case ENODEV: case ESPIPE: case ERANGE: case ENOSYS: case ENOPROTOOPT:
    case EOPNOTSUPP: case EAFNOSUPPORT: case EADDRNOTAVAIL:
      return ErrorKind::unsupportedOperation;
    case ENOTDIR: case EISDIR: case EBADMSG:
      return ErrorKind::inappropriateType;
    case ENOTTY:
      return ErrorKind::illegalOperation;
    case EPIPE: case EIDRM: case ENOLINK: case ENETDOWN: case ENETRESET: case ECONNRESET:
      return ErrorKind::resourceVanished;
    case ENOTEMPTY:
      return ErrorKind::unsatisfiedConstraints;
    case ETIME: case ETIMEDOUT:
      return ErrorKind::timeExpired;
    case EPROTO: case EPROTOTYPE: case EPROTONOSUPPORT:
      return ErrorKind::protocolError;
    default:
      return ErrorKind::otherError;
  }
  // clang-format on
}

}  // namespace

IoError* make_io_error(ErrorKind kind, ErrorFields given) {
  const Fields fields = kFieldsOfKind[static_cast<std::size_t>(kind)];
  const bool named = given.file_name != nullptr;
  // Only the kind changes; `fields` still says required_file, so number and message are kept
  // below. ENOENT without a file name thus becomes an otherError with number 2, and its text reads
  // "no such file or directory (error code: 2)".
  if (fields == Fields::required_file && !named) kind = ErrorKind::otherError;

  auto* error = make_value<IoError>(static_cast<std::uint8_t>(kind), 2);
  // A name given for a kind that has no place for one is dropped: EBUSY gives resourceBusy, which
  // is no_file, so its error never names the file. A name that is kept gets a hold of its own.
  error->file_name = fields >= Fields::optional_file && named ? retain(given.file_name) : nullptr;
  error->number = fields >= Fields::no_file ? given.number : 0;
  // Every kind but eof reaches this retain, which is why the others need a message.
  error->message = fields >= Fields::message_only ? retain(given.message) : nullptr;
  return error;
}

IoError* decode_io_error(int number, const Text* file_name) {
  Text* message = decode_utf8(std::strerror(number));
  IoError* error = make_io_error(
      kind_of(number),
      {.file_name = file_name, .number = static_cast<std::uint32_t>(number), .message = message});
  // The error holds the message by now, so the hold from decode_utf8 is given up here.
  release(message);
  return error;
}

}  // namespace runtime
