#pragma once
// The records of one kind that a link hands out by pointer (frames, or execution contexts): it
// owns every record it made, those its owner still lists and, for a while, those the owner
// dropped. Owned by the link, destroyed with it, which frees every record. Not locked itself:
// the owner calls it under the lock that guards its lists. Nothing fails but allocation, which
// throws std::bad_alloc with the archive unchanged.
//
// A dropped record is retired, not freed, so that a caller still reading a pointer it took just
// before the drop reads a whole record: the retired records are freed oldest first once more
// than kRetiredKept of them are kept.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace Orvane {

template <class Record>
class RecordArchive {
 public:
  static constexpr size_t kRetiredKept = 1000;

  // A new record, live until a Retire call finds it in no list.
  Record* Keep(Record record) {
    live_.push_back(std::make_unique<Record>(std::move(record)));
    return live_.back().get();
  }

  // Retires every live record that is neither in listed nor alsoListed, in the order they were
  // made. The owner calls it after each change of its lists, wherever the change was made.
  void Retire(const std::vector<Record*>& listed, const Record* alsoListed = nullptr) {
    const size_t listedCount = listed.size() + (alsoListed ? 1 : 0);
    if (live_.size() <= listedCount) return;  // every live record is listed: nothing was dropped
    std::vector<const Record*> kept(listed.begin(), listed.end());
    if (alsoListed) kept.push_back(alsoListed);
    std::sort(kept.begin(), kept.end());
    auto stays = [&](const std::unique_ptr<Record>& r) {
      return std::binary_search(kept.begin(), kept.end(), r.get());
    };
    const auto dropped = std::stable_partition(live_.begin(), live_.end(), stays);
    for (auto r = dropped; r != live_.end(); ++r) retired_.push_back(std::move(*r));
    live_.erase(dropped, live_.end());
    while (retired_.size() > kRetiredKept) retired_.pop_front();
  }

  size_t LiveCount() const { return live_.size(); }
  size_t RetiredCount() const { return retired_.size(); }

 private:
  std::vector<std::unique_ptr<Record>> live_;    // in the order they were made
  std::deque<std::unique_ptr<Record>> retired_;  // oldest retired first
};

}  // namespace Orvane
