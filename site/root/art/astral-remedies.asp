<!DOCTYPE html>
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
<title>Astral remedies / Астральные средства</title>
<link rel="stylesheet" href="/site.css">
</head>
<body>
<h2 class="title">Astral remedies</h2>
<p>In Vedic astrology a weak Beeja or Kshetra point is traditionally met with quiet, regular practice rather
than with a single act: prayers or mantras for the planets that form the point (the Sun, Venus and Jupiter for
a man, the Moon, Mars and Jupiter for a woman), charity given on their weekdays, and gems chosen for the chart
by an experienced astrologer.</p>
<p>These practices are offered as support, never as treatment. Anyone who has difficulties conceiving should
see a doctor first.</p>
<h2 class="title">Астральные средства</h2>
<p>В ведической астрологии слабую точку Биджа или Кшетра традиционно укрепляют спокойной регулярной практикой, а
не одним действием: молитвы или мантры планетам, которые образуют эту точку (Солнцу, Венере и Юпитеру у мужчины,
Луне, Марсу и Юпитеру у женщины), пожертвования в их дни недели и камни, подобранные к карте опытным
астрологом.</p>
<p>Эти практики предлагаются как поддержка, а не как лечение. Тем, у кого есть трудности с зачатием, прежде всего
следует обратиться к врачу.</p>
<p><a href="/">Home / На главную</a></p>
</body>
</html>
