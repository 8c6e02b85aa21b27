/*
 * Exercises streams on real files and devices: a scratch file for the round trip, /dev/full and a
 * directory for failures, a terminal, and the output that each thread can replace for itself.
 * Several checks rest on stdio's buffering, where written data reaches the file only on a flush or
 * when the buffer overflows.
 */
#include <cstdio>
#include <thread>

#include "tests/support/process.h"
#include "tests/support/values.h"

namespace runtime {
namespace {

struct OpenStream {
  OpenStream(const std::string& path, const char* mode)
      : stream(make_stream(std::fopen(path.c_str(), mode))) {}
  // The body of the destructor runs before the members are destroyed, so the stream is still held
  // while its file is closed.
  ~OpenStream() { std::fclose(stream->file); }
  Stream* operator->() const { return stream.get(); }

  Owned<Stream> stream;
};

TEST(Stream, TheStandardOnesArePersistentAndBoundToTheSystems) {
  for (const auto& [stream, file] : {std::pair{standard_input(), stdin},
                                     {standard_output(), stdout},
                                     {standard_error(), stderr}}) {
    EXPECT_EQ(stream->file, file);
    EXPECT_EQ(stream->holders, kPersistent);
  }
}

TEST(Stream, ReadsBackWhatWasWrittenOnceItIsFlushed) {
  const ScratchFile file;
  const OpenStream writer(file.path(), "w");
  EXPECT_EQ(consume(writer->put_string(text_of("é\n").get())), "success");
  // The length is explicit because of the zero byte: a, \0, \xFF, the newline and "rest" make 8
  // bytes.
  EXPECT_EQ(consume(writer->write({"a\0\xFF\nrest", 8})), "success");
  EXPECT_EQ(file.contents(), "");
  EXPECT_EQ(consume(writer->flush()), "success");

  const OpenStream reader(file.path(), "r");
  const auto expect_line = [&](std::string_view line, std::size_t length) {
    const auto result = own(reader->get_line());
    ASSERT_TRUE(succeeded(result.get()));
    expect_text(static_cast<const Text*>(result->payload), line, length);
  };
  expect_line("é\n", 2);
  // get_line replaces the invalid byte by U+FFFD, which takes three bytes, so the line has 6 bytes
  // but 4 characters.
  expect_line({"a\0\uFFFD\n", 6}, 4);
  char buffer[16];
  std::size_t filled = 0;
  EXPECT_EQ(consume(reader->read(buffer, filled)), "success");
  EXPECT_EQ(std::string_view(buffer, filled), "rest");
  // At the end of the file a line is an empty text and a success, not an error.
  expect_line("", 0);
}

TEST(Stream, EveryOperationReportsItsFailure) {
  const std::string no_space = "resource exhausted (error code: 28, no space left on device)";
  // Twice the buffer size forces the data out to the device during the call itself.
  const std::string more_than_a_buffer(2 * BUFSIZ, 'x');
  const OpenStream full("/dev/full", "w");
  EXPECT_EQ(consume(full->write(more_than_a_buffer)), no_space);
  EXPECT_EQ(consume(full->put_string(text_of(more_than_a_buffer).get())), no_space);
  // A single byte fits into the buffer, so the write succeeds and the lack of space comes to light
  // only in the flush.
  EXPECT_EQ(consume(full->write("x")), "success");
  EXPECT_EQ(consume(full->flush()), no_space);

  const std::string is_directory = "inappropriate type (error code: 21, is a directory)";
  // A directory can be opened for reading; it is the read that fails.
  const OpenStream directory("/", "r");
  char buffer[1];
  std::size_t filled = 0;
  EXPECT_EQ(consume(directory->read(buffer, filled)), is_directory);
  EXPECT_EQ(consume(directory->get_line()), is_directory);
}

TEST(Stream, TellsATerminalFromAnotherDevice) {
  EXPECT_TRUE(OpenStream("/dev/ptmx", "r+")->is_terminal());
  EXPECT_FALSE(OpenStream("/dev/null", "r+")->is_terminal());
}

TEST(CurrentOutput, TakesOneThreadsLinesAndIsReleasedWhenThatThreadEnds) {
  const ScratchFile file;
  const OpenStream first("/dev/null", "w");
  const OpenStream second(file.path(), "w");
  // It has room and a single holder, so a careless append would put the newline into it.
  const auto text = own(append(make_ascii_text("li"), "ne", 2, 2));

  std::thread([&] {
    EXPECT_EQ(current_output(), standard_output());
    // replace_current_output takes over the hold it is given, so retain keeps the test's own. The
    // second replacement must release the first stream, which brings its count back to 1.
    replace_current_output(retain(first.stream.get()));
    replace_current_output(retain(second.stream.get()));
    EXPECT_EQ(first->holders, 1U);
    // A new thread starts with the standard output and does not inherit the replacement.
    std::thread([] { EXPECT_EQ(current_output(), standard_output()); }).join();
    EXPECT_EQ(consume(core::print_line(text.get())), "success");
  }).join();

  EXPECT_EQ(second->holders, 1U);
  expect_text(text.get(), "line", 4);
  EXPECT_EQ(text->holders, 1U);
  EXPECT_EQ(file.contents(), "");
  std::fflush(second->file);
  EXPECT_EQ(file.contents(), "line\n");
}

}  // namespace
}  // namespace runtime
