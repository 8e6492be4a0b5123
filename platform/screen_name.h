#pragma once

namespace velorina {

// The program's screens, by their designs' names: what app/ lists them by
// and what a switching button names the screen it opens with.
enum class ScreenName { Form1, Form2 };

}  // namespace velorina
