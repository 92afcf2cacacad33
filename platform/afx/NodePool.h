// NodePool: storage for the nodes of a list or map, taken from the heap in
// blocks of a fixed number of nodes (MFC's block size) and reused through a
// free list, so that a node keeps its address for as long as it lives.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qz {

template <class Node>
class NodePool {
 public:
  explicit NodePool(int blockSize) : m_blockSize(blockSize > 0 ? blockSize : 1) {}
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  int GetBlockSize() const { return m_blockSize; }

  template <class... Args>
  Node* Create(Args&&... args) {
    if (m_free == nullptr) AddBlock();
    Slot* slot = m_free;
    m_free = slot->next;
    return ::new (static_cast<void*>(slot)) Node(std::forward<Args>(args)...);
  }

  void Destroy(Node* node) {
    node->~Node();
    Slot* slot = ::new (static_cast<void*>(node)) Slot;
    slot->next = m_free;
    m_free = slot;
  }

  // Drops every block; the caller has destroyed the live nodes first.
  void ReleaseAll() {
    m_blocks.clear();
    m_free = nullptr;
  }

 private:
  union Slot {
    Slot* next;
    alignas(Node) unsigned char bytes[sizeof(Node)];
  };

  void AddBlock() {
    std::unique_ptr<Slot[]> block(new Slot[static_cast<size_t>(m_blockSize)]);
    // Thread the new slots onto the free list back to front, so that nodes
    // are handed out in address order.
    for (int i = m_blockSize - 1; i >= 0; --i) {
      block[static_cast<size_t>(i)].next = m_free;
      m_free = &block[static_cast<size_t>(i)];
    }
    m_blocks.push_back(std::move(block));
  }

  int m_blockSize;
  Slot* m_free = nullptr;
  std::vector<std::unique_ptr<Slot[]>> m_blocks;
};

}  // namespace qz
