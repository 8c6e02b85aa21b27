// Seeds the generator from the random source: the only step of initialisation that can fail.
#include "core/random.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <span>

#include "core/modules.h"

using runtime::IoError;
using runtime::IoResult;

namespace core {
namespace {

// Set only by a seeding that succeeded, so it stays null after a failed one.
const runtime::Cell* cell;

// Null once the buffer is full.
IoError* read_fully(int source, std::span<std::byte> buffer) {
  // A read may return fewer bytes than asked for, so each pass goes on with the part still
  // unfilled.
  while (!buffer.empty()) {
    const ssize_t count = read(source, buffer.data(), buffer.size());
    if (count > 0) {
      buffer = buffer.subspan(static_cast<std::size_t>(count));
    } else if (count == 0) {
      // The source ended before the buffer was full.
      return make_io_error(runtime::ErrorKind::eof);
    } else if (errno != EINTR) {
      // An EINTR falls through to another read; any other error ends the loop.
      return runtime::decode_io_error(errno);
    }
  }
  return nullptr;
}

IoError* open_error(int number, const char* path) {
  runtime::Text* file_name = runtime::decode_utf8(path);
  IoError* error = decode_io_error(number, file_name);
  // An error that keeps the file name has taken its own hold on it.
  release(file_name);
  return error;
}

}  // namespace

const runtime::Cell* generator_cell() { return cell; }

IoResult* seed_generator(const char* path) {
  const int source = open(path, O_RDONLY | O_CLOEXEC);
  // errno is passed on before any other call can change it.
  if (source < 0) return failure(open_error(errno, path));

  static_assert(std::endian::native == std::endian::little, "the bytes land in the seed as read");
  std::uint64_t seed = 0;
  // Decoded before the close, which may overwrite errno.
  const IoError* error = read_fully(source, std::as_writable_bytes(std::span(&seed, 1)));
  close(source);
  if (error != nullptr) return failure(error);

  auto* generator = runtime::make_value<Generator>(0, 0);
  // A seed of zero is kept as it is, because the engine's increment is not zero.
  generator->engine = RandomEngine(seed);
  cell = make_cell(generator);
  mark_persistent(cell);
  return runtime::success();
}

}  // namespace core

IoResult* initialize_Init_Random(std::uint8_t) { return core::seed_generator("/dev/urandom"); }
