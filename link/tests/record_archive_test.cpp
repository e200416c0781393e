// The archive of records a link hands out by pointer: live while listed, retired when dropped,
// freed oldest first once more than a thousand are retired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/RecordArchive.h"

namespace {

using Orvane::RecordArchive;

// Counts its destructions, so a test sees which records were freed.
struct Counted {
  int id = 0;
  int* freed = nullptr;
  Counted(int id, int* freed) : id(id), freed(freed) {}
  Counted(Counted&& other) noexcept : id(other.id), freed(other.freed) { other.freed = nullptr; }
  ~Counted() {
    if (freed) ++*freed;
  }
};

constexpr size_t kKept = RecordArchive<Counted>::kRetiredKept;

TEST(RecordArchive, ADroppedRecordOutlivesAThousandLaterDropsAndNoMore) {
  int freed = 0;
  RecordArchive<Counted> archive;
  std::vector<Counted*> list{archive.Keep({0, &freed})};
  const Counted* held = list[0];
  list.clear();
  archive.Retire(list);
  for (int id = 1; id < static_cast<int>(kKept); ++id) {
    list.push_back(archive.Keep({id, &freed}));
    list.clear();
    archive.Retire(list);
  }
  EXPECT_EQ(archive.RetiredCount(), kKept);
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(held->id, 0);  // still whole after 999 later drops

  list.push_back(archive.Keep({-1, &freed}));
  list.clear();
  archive.Retire(list);
  EXPECT_EQ(freed, 1);  // the oldest retired went first
  EXPECT_EQ(archive.RetiredCount(), kKept);
  EXPECT_EQ(archive.LiveCount(), 0u);
}

TEST(RecordArchive, ListedRecordsStayLiveHoweverManyAreDropped) {
  int freed = 0;
  RecordArchive<Counted> archive;
  Counted* main = archive.Keep({1, &freed});
  std::vector<Counted*> list{archive.Keep({2, &freed}), archive.Keep({3, &freed})};
  for (int id = 10; id < 10 + 3 * static_cast<int>(kKept); ++id) {
    list.push_back(archive.Keep({id, &freed}));
    list.erase(list.begin() + 1);  // drops the newest but one
    archive.Retire(list, main);
  }
  EXPECT_EQ(main->id, 1);
  EXPECT_EQ(list[0]->id, 2);
  EXPECT_EQ(archive.LiveCount(), 3u);
  EXPECT_EQ(archive.RetiredCount(), kKept);
  EXPECT_EQ(freed, 2 * static_cast<int>(kKept));  // 3,000 dropped, the newest 1,000 kept
}

// A list emptied where the archive is not told (the session opening clears the contexts) is
// reconciled by the next Retire, whatever change it follows.
TEST(RecordArchive, RecordsDroppedWithoutATellingAreRetiredAtTheNextRetire) {
  int freed = 0;
  RecordArchive<Counted> archive;
  std::vector<Counted*> list{archive.Keep({1, &freed}), archive.Keep({2, &freed})};
  list.clear();
  list.push_back(archive.Keep({3, &freed}));
  archive.Retire(list);
  EXPECT_EQ(archive.LiveCount(), 1u);
  EXPECT_EQ(archive.RetiredCount(), 2u);
  EXPECT_EQ(list[0]->id, 3);
}

}  // namespace
