#pragma once

namespace Zorva {

class Scene;
class SceneManager;

// "MyTickets": the member's tickets in the today and available sections, with the scannable ticket
// view, the reservation container and the share screen; loaded additively over the main scene by the
// home menu.
void RegisterMyTicketsScene(SceneManager& scenes);
void BuildMyTicketsScene(Scene& scene);

} // namespace Zorva
