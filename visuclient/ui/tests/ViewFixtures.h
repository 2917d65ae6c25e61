#pragma once
// The view contents of a small house as the engine answers them, for the
// view window tests: "Wohnzimmer" with a lamp, an outside temperature
// without operator input and a list view; "Küche" with blinds, a heating
// gauge and a hidden door bell.
#include <string>

namespace visutest {

// head: index&name&description&kind&format&valcode&devcode&hdw&hidden&beep;bits,
// then value type, value and the keyed fields.
inline const std::string kLamp =
    "[3&Lampe&Lampe am Sofa&U&0&0&1001&1&0&0;0&2&1&TI=[1Z:aus;2Z:an;]&PL=[Wohnzimmer;Text;100;120;40;20]"
    "&VI=[Text;O;0;UF=1]]";
inline const std::string kOutside =
    "[5&TEMPERATUR&Außentemperatur&N&1&0&0&0&0&0;256&4&12,5&MI=-20&MA=40&PL=[Wohnzimmer;Std;300;40;150;50]"
    "&VI=[Std;T;0;NF=2]]";
inline const std::string kList =
    "[LI=[0&10;20;300;2;2;22;9;0;0;16777215;Arial;180&150;100;&Name;Wert;&2"
    "&(3;1;0=2[1Z:aus;2Z:an;]\x07)&(5;1;0=4\x07)]]";
inline const std::string kLivingRoom = "Wohnzimmer=" + kLamp + kOutside + kList + "]";

inline const std::string kBlinds = "[7&Roll&Rollladen&N&0&0&1301&0&0&0;0&3&60&PL=[Küche;J;10;10;80;100]]";
inline const std::string kHeating =
    "[8&HzBad&Heizung Bad&N&1&0&10011&0&0&0;0&4&21,5&PL=[Küche;H;100;10;120;50]&VI=[H;T;0;NF=1]]";
inline const std::string kBell = "[9&Klingel&Türklingel&U&0&0&0&0&1&0;0&1&0&PL=[Küche;K;10;150;60;30]]";
inline const std::string kKitchen = "Küche=" + kBlinds + kHeating + kBell + "]";

}  // namespace visutest
