#pragma once

// A file's content given piece by piece: the pieces are gathered in a buffer of
// bounded size and written out whenever it fills, so that a file of any size is
// written without being held whole, and a rewrite that keeps most of a file's
// bytes passes them on without copying them into a new string first.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quenmarch {

// The buffer of a file being written: large enough that the system calls cost
// nothing beside the copying, small enough to stay in the cache.
inline constexpr std::size_t kFileWriteBuffer = std::size_t{1} << 20;

class ByteSink {
 public:
  ByteSink(const ByteSink&) = delete;
  ByteSink& operator=(const ByteSink&) = delete;
  virtual ~ByteSink();

  // Inline: a rewrite puts two pieces for every line of the file.
  void Put(std::string_view piece) {
    if (piece.empty()) return;
    if (piece.size() <= capacity_ - used_) {
      std::memcpy(buffer_.get() + used_, piece.data(), piece.size());
      used_ += piece.size();
      return;
    }
    Spill(piece);
  }

  // Writes out what is gathered. False once a write has failed: the pieces put
  // after it are dropped, and the owner reports the failure.
  bool Flush();

 protected:
  // capacity 0 passes every piece straight on.
  explicit ByteSink(std::size_t capacity);
  // Writes every byte; false when it could not (the subclass keeps the reason).
  virtual bool WriteOut(std::string_view bytes) = 0;

 private:
  void Spill(std::string_view piece);

  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

// The pieces go to the end of a string.
class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& out) : ByteSink(0), out_(out) {}

 private:
  bool WriteOut(std::string_view bytes) override {
    out_.append(bytes);
    return true;
  }
  std::string& out_;
};

// Puts a file's whole content into the sink, in order.
using ContentWriter = std::function<void(ByteSink& sink)>;

}  // namespace quenmarch
