#include "save/byte_sink.h"

namespace quenmarch {

ByteSink::ByteSink(std::size_t capacity)
    : capacity_(capacity),
      buffer_(capacity > 0 ? std::make_unique_for_overwrite<char[]>(capacity) : nullptr) {}

ByteSink::~ByteSink() = default;

bool ByteSink::Flush() {
  if (failed_) return false;
  if (used_ > 0) {
    failed_ = !WriteOut(std::string_view(buffer_.get(), used_));
    used_ = 0;
  }
  return !failed_;
}

void ByteSink::Spill(std::string_view piece) {
  if (!Flush()) return;
  // A piece as large as the buffer goes out as it is, without a copy.
  if (piece.size() >= capacity_) {
    failed_ = !WriteOut(piece);
    return;
  }
  std::memcpy(buffer_.get(), piece.data(), piece.size());
  used_ = piece.size();
}

}  // namespace quenmarch
