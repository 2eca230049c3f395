#pragma once
// The one log line every screen fit writes before it acts.
float LogScreenRatio();
