// Anchor for the game library; game components register themselves in their own files.
namespace hm {
void linkGameComponents() {}
}  // namespace hm
