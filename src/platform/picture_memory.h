#pragma once

namespace hiyomi {

// Has the allocator keep the memory of large blocks once they are freed
// and hand it out again, rather than give it back to the system and ask
// for it afresh: the decoded pictures of one month after another are blocks
// of tens of megabytes, and fresh memory costs a page fault on every 4 KB
// first written. What is kept is at most about the largest such block.
// To be called before any thread is started.
void ReuseFreedPictureMemory();

// Gives the memory the allocator keeps back to the system: for when the
// pictures are drawn and what follows needs memory of another kind, such as
// the pages of a file read back.
void GiveBackFreedPictureMemory();

}  // namespace hiyomi
