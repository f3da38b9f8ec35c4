#include "calc/types.h"

const int SweBodyOfObject[41] = {
    14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,      // Earth, Sun, Moon, Mercury..Pluto
    15, 17, 18, 19, 20,                    // Chiron, Ceres, Pallas, Juno, Vesta
    11, -1, -1, 3, -1,                     // nodes, Fortune, Vertex (house point), East Point
    0, -1, -1, -1, -1, -1, -1, -1, -1, 1, -1, -1,  // cusps: Asc and MC are house points
    40, 41, 42, 43, 44, 45, 46, 47,        // Uranian points
};

TAstroChart NewChart(Byte defaultHouseSystem) {
    TAstroChart c;
    c.wid = 800;
    c.ctyp = 0;
    c.csys = 0;
    c.KOrb = 1.0;
    c.harm = 1;
    c.hsys = defaultHouseSystem;
    c.pton.SetLength(100);
    c.pvis.SetLength(100);
    c.ason.SetLength(24);
    for (int i = 0; i <= 4; ++i) c.ason[i] = true;
    return c;
}
