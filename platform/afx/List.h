// CList<TYPE, ARG_TYPE>: MFC's doubly linked list. A POSITION is a node's
// address and stays valid until that node is removed; nodes come from blocks
// of nBlockSize nodes.
//
// The head or tail of an empty list and a null position throw
// CInvalidArgException, as in MFC 8 and later. A list may be added to itself.
#pragma once

#include <utility>

#include "platform/afx/Exception.h"
#include "platform/afx/NodePool.h"
#include "platform/afx/Position.h"
#include "platform/win/WinTypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
 public:
  explicit CList(int nBlockSize = 10) : m_pool(nBlockSize) {}
  CList(const CList&) = delete;  // MFC's collections are not copyable
  CList& operator=(const CList&) = delete;
  ~CList() { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }
  int GetBlockSize() const { return m_pool.GetBlockSize(); }

  TYPE& GetHead() { return Head()->data; }
  const TYPE& GetHead() const { return Head()->data; }
  TYPE& GetTail() { return Tail()->data; }
  const TYPE& GetTail() const { return Tail()->data; }

  TYPE RemoveHead() {
    CNode* node = Head();
    TYPE value(std::move(node->data));
    Unlink(node);
    return value;
  }
  TYPE RemoveTail() {
    CNode* node = Tail();
    TYPE value(std::move(node->data));
    Unlink(node);
    return value;
  }

  POSITION AddHead(ARG_TYPE newElement) { return Link(NewNode(newElement), nullptr, m_pNodeHead); }
  POSITION AddTail(ARG_TYPE newElement) { return Link(NewNode(newElement), m_pNodeTail, nullptr); }

  // The other list's elements, in their order, before the head or after the tail.
  void AddHead(CList* pNewList) {
    CNode* node = Checked(pNewList)->m_pNodeTail;
    for (int n = pNewList->m_nCount; n > 0; --n, node = node->pPrev) AddHead(node->data);
  }
  void AddTail(CList* pNewList) {
    CNode* node = Checked(pNewList)->m_pNodeHead;
    for (int n = pNewList->m_nCount; n > 0; --n, node = node->pNext) AddTail(node->data);
  }

  void RemoveAll() {
    for (CNode* node = m_pNodeHead; node != nullptr;) {
      CNode* next = node->pNext;
      m_pool.Destroy(node);
      node = next;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
    m_pool.ReleaseAll();
  }

  POSITION GetHeadPosition() const { return Position(m_pNodeHead); }
  POSITION GetTailPosition() const { return Position(m_pNodeTail); }

  // The element at rPosition; rPosition moves to the next (previous) one, null past the end.
  TYPE& GetNext(POSITION& rPosition) {
    CNode* node = Node(rPosition);
    rPosition = Position(node->pNext);
    return node->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* node = Node(rPosition);
    rPosition = Position(node->pNext);
    return node->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* node = Node(rPosition);
    rPosition = Position(node->pPrev);
    return node->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* node = Node(rPosition);
    rPosition = Position(node->pPrev);
    return node->data;
  }

  TYPE& GetAt(POSITION position) { return Node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
  void RemoveAt(POSITION position) { Unlink(Node(position)); }

  // A null position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    if (position == nullptr) return AddHead(newElement);
    CNode* old = Node(position);
    return Link(NewNode(newElement), old->pPrev, old);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (position == nullptr) return AddTail(newElement);
    CNode* old = Node(position);
    return Link(NewNode(newElement), old, old->pNext);
  }

  // The first element equal (==) to searchValue after startAfter (from the head when null).
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    CNode* node = startAfter == nullptr ? m_pNodeHead : Node(startAfter)->pNext;
    for (; node != nullptr; node = node->pNext) {
      if (node->data == searchValue) return Position(node);
    }
    return nullptr;
  }

  // The position of the nIndex-th element from the head; null outside the list.
  POSITION FindIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* node = m_pNodeHead;
    while (nIndex-- > 0) node = node->pNext;
    return Position(node);
  }

 private:
  struct CNode {
    template <class Arg>
    explicit CNode(Arg&& value) : data(std::forward<Arg>(value)) {}
    CNode* pNext = nullptr;
    CNode* pPrev = nullptr;
    TYPE data;
  };

  static POSITION Position(CNode* node) { return reinterpret_cast<POSITION>(node); }
  static CNode* Node(POSITION position) {
    if (position == nullptr) AfxThrowInvalidArgException();
    return reinterpret_cast<CNode*>(position);
  }
  static const CList* Checked(const CList* list) {
    if (list == nullptr) AfxThrowInvalidArgException();
    return list;
  }
  CNode* Head() const {
    if (m_pNodeHead == nullptr) AfxThrowInvalidArgException();
    return m_pNodeHead;
  }
  CNode* Tail() const {
    if (m_pNodeTail == nullptr) AfxThrowInvalidArgException();
    return m_pNodeTail;
  }

  CNode* NewNode(ARG_TYPE value) { return m_pool.Create(value); }

  POSITION Link(CNode* node, CNode* prev, CNode* next) {
    node->pPrev = prev;
    node->pNext = next;
    if (prev != nullptr) {
      prev->pNext = node;
    } else {
      m_pNodeHead = node;
    }
    if (next != nullptr) {
      next->pPrev = node;
    } else {
      m_pNodeTail = node;
    }
    ++m_nCount;
    return Position(node);
  }

  void Unlink(CNode* node) {
    if (node->pPrev != nullptr) {
      node->pPrev->pNext = node->pNext;
    } else {
      m_pNodeHead = node->pNext;
    }
    if (node->pNext != nullptr) {
      node->pNext->pPrev = node->pPrev;
    } else {
      m_pNodeTail = node->pPrev;
    }
    m_pool.Destroy(node);
    if (--m_nCount == 0) m_pool.ReleaseAll();  // as MFC: an emptied list frees its blocks
  }

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  int m_nCount = 0;
  qz::NodePool<CNode> m_pool;
};
