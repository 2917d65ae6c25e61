#pragma once
// The track bar's value rule with its factor f: position round(v x |f|)
// for f < 0, round(v) for f = 0 and round(v / f) for f > 0; the value of
// a position is position / |f| for f < 0 and f x position otherwise. The
// limits are scaled by |f|.
namespace visual {

int PositionForValue(double value, double factor);
double ValueForPosition(int position, double factor);
int ScaledLimit(double limit, double factor);
// Whether the ticks of a track bar, one each interval over the range, come
// at most one per pixel of its length; ticks that do not are not drawn.
bool TicksFit(int min, int max, int interval, int pixels);

}  // namespace visual
